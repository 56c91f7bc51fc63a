#pragma once

#include "model/cash/shift_closing_amount.h"

#include <QList>

// What the close of a shift posts: the amounts the employee counted per
// payment method (in the configured methods' order), the sales the shift
// page computed, and the cash fund left in the drawer.
struct ShiftClose {
    qint64 employeeId = 0;
    QList<ShiftClosingAmount> amounts;
    qint64 shiftId = 0;
    double cardAmount = 0;
    double cashAmount = 0;
    double endAmount = 0;

    bool operator==(const ShiftClose&) const = default;
};
