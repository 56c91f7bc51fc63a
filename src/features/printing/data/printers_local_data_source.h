#pragma once

#include "model/printing/printer.h"

#include <QCoro/QCoroTask>
#include <QList>

// The printers kept in the local store. Throws CacheException when they
// cannot be read.
class PrintersLocalDataSource {
public:
    virtual ~PrintersLocalDataSource() = default;

    // The stored list, in its stored order; an absent list is an error.
    virtual QCoro::Task<QList<Printer>> readPrinters() = 0;
};
