#pragma once

#include "model/cash/shift.h"
#include "model/enums/status_enums.h"

#include <QList>
#include <QString>

// The terminal's closed shifts, newest start first.
struct ClosedShiftsState {
    BlocDataStatus status = BlocDataStatus::initial;
    QList<Shift> shifts;
    QString message;

    bool operator==(const ClosedShiftsState&) const = default;
};
