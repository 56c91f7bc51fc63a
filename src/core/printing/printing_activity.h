#pragma once

#include "model/enums/status_enums.h"

#include <QString>

// What a printing controller is doing, as the screens that hand it work
// may show it.
struct PrintingActivity {
    // loading while documents print; success when a printer is finished or
    // with a notice; failure when a job failed or the printers were
    // unreadable.
    BlocDataStatus status = BlocDataStatus::initial;
    QString message;
    QString errorMessage;
    // Jobs waiting on the failed-print page for a retry or a dismissal.
    int failedJobCount = 0;

    bool operator==(const PrintingActivity&) const = default;
};
