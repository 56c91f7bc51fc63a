#pragma once

#include "core/result/result.h"
#include "model/printing/printer.h"

#include <QCoro/QCoroTask>
#include <QList>

// The printers the terminal prints on, as the last download or the printers
// screen stored them.
class PrintersRepository {
public:
    virtual ~PrintersRepository() = default;

    // Any error reading them is a cache failure with an empty text.
    virtual QCoro::Task<Result<QList<Printer>>> getPrinters() = 0;
};
