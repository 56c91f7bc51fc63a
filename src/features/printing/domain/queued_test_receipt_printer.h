#pragma once

#include "core/printing/test_receipt_printer.h"

#include <memory>

class PrintJobQueues;

// The test receipt for the printer's paper and cut, dated now, sent through
// the printers' job lines.
class QueuedTestReceiptPrinter : public TestReceiptPrinter {
public:
    explicit QueuedTestReceiptPrinter(std::shared_ptr<PrintJobQueues> queues) : m_queues(std::move(queues)) {}

    QCoro::Task<Result<Unit>> printTestReceipt(Printer printer) override;

private:
    std::shared_ptr<PrintJobQueues> m_queues;
};
