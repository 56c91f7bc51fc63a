#pragma once

#include "core/result/result.h"
#include "model/printing/printer.h"

#include <QCoro/QCoroTask>

// Prints the test receipt on a printer being set up, in the same printer
// line as every other document.
class TestReceiptPrinter {
public:
    virtual ~TestReceiptPrinter() = default;

    // A value once the printer took every byte (or the spooler accepted the
    // job); otherwise a failure saying why.
    virtual QCoro::Task<Result<Unit>> printTestReceipt(Printer printer) = 0;
};
