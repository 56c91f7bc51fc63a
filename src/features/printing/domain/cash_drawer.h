#pragma once

#include "model/printing/printer.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

class PrintJobQueues;

// Opens the cash drawer without printing: the bare pulse goes to the given
// printers in list order until one takes it, whatever each prints (a
// drawer may hang on an order printer). Nothing is reported: an
// unreachable printer is skipped.
QCoro::Task<void> openCashDrawer(std::shared_ptr<PrintJobQueues> queues, QList<Printer> printers);
