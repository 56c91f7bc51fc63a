#pragma once

#include "core/forms/simple_number_input.h"
#include "model/cash/cash_flow.h"
#include "model/cash/shift.h"
#include "model/enums/status_enums.h"

#include <QList>
#include <QString>

// The shift page: the current shift (or one closed shift) with its stored
// cash flows, and the form that opens a shift when there is none.
struct ShiftState {
    BlocDataStatus status = BlocDataStatus::initial;
    Shift shift;                  // the empty shift: no open shift
    QList<CashFlow> cashFlows;    // as last read from the store
    QString message;              // the last failure's text
    SendFormStatus openStatus = SendFormStatus::invalid;
    SimpleNumberInput amount = SimpleNumberInput::amount(QString(), true, 1, 0);
    bool hideAmountField = false;
    // The shift the last load asked for: a failed load of it is retried,
    // never taken for "no open shift".
    qint64 requestedShiftId = 0;

    // A shift is open but could not be read.
    bool loadFailed() const
    {
        return status == BlocDataStatus::failure && requestedShiftId != 0 && shift.isEmpty();
    }

    bool operator==(const ShiftState&) const = default;
};
