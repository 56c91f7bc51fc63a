#pragma once

#include "features/printing/layouts/print_data/print_data.h"
#include "model/enums/status_enums.h"
#include "model/printing/printer.h"

#include <QList>
#include <QString>

// What a printing controller is doing, compared by value over every field.
struct PrintingState {
    // The printer a handler is serving now; the blank printer for none.
    Printer currentPrinter;
    // Jobs whose printer could not be reached or did not take them, oldest
    // first.
    QList<PrintData> failedJobs;
    // The printer list as the last document request read it.
    QList<Printer> printers;
    BlocDataStatus status = BlocDataStatus::initial;
    QString message;
    QString errorMessage;
    // True while the failed jobs are being dropped.
    bool dismissing = false;

    bool operator==(const PrintingState&) const = default;
};
