#pragma once

#include "model/cash/shift.h"

#include <QList>
#include <QString>

#include <cstdint>

// An amount in cents under the payment method it belongs to.
struct MethodAmount {
    QString method;
    std::int64_t cents = 0;

    bool operator==(const MethodAmount&) const = default;
};

// The figures of a shift's cash closing, in cents, each computed once:
// - the sales come from the server's totals per payment method (the cash
//   method's totals are the cash sales); a shift without them falls back on
//   its cashAmount and cardAmount;
// - the theoretical cash is opening cash + cash sales + deposits - outflows,
//   one figure for every line that uses it, negative included (its own line
//   prints 0 below zero, as the screen shows it);
// - the expected total is the theoretical cash plus the other methods' sales;
// - each declared amount is compared with what its own method should hold
//   (closing_differences, the screen's rule too);
// - with nothing declared, the declared total is the posted cashAmount plus
//   cardAmount.
struct ShiftReportFigures {
    std::int64_t openingCash = 0;
    std::int64_t closingCash = 0;
    std::int64_t cashSales = 0;
    std::int64_t otherSales = 0;
    std::int64_t deposits = 0;
    std::int64_t outflows = 0;
    std::int64_t theoreticalCash = 0;
    std::int64_t sales = 0; // gross and net alike: no discounts or returns are recorded
    std::int64_t expectedTotal = 0;
    std::int64_t declaredTotal = 0;
    QList<MethodAmount> salesByMethod;
    QList<MethodAmount> declared;
    QList<MethodAmount> differences; // one per declared amount, in its order

    std::int64_t totalDifference() const { return declaredTotal - expectedTotal; }

    static ShiftReportFigures of(const Shift& shift, double deposits, double outflows);
};
