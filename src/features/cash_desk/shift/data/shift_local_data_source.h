#pragma once

#include "model/cash/cash_flow.h"
#include "model/cash/payment.h"
#include "model/cash/shift.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

// The current shift's keys of the local store: "shift", "cashFlows",
// "billPayments" and the terminal's current shift id inside "app_prefs".
class ShiftLocalDataSource {
public:
    virtual ~ShiftLocalDataSource() = default;

    virtual QCoro::Task<void> saveShift(Shift shift) = 0;
    virtual QCoro::Task<std::optional<Shift>> readShift() = 0;
    // The payments kept since the shift opened; empty when none is stored.
    virtual QCoro::Task<QList<Payment>> readBillPayments() = 0;
    // Sets the terminal's current shift; nothing when no terminal is chosen.
    virtual QCoro::Task<void> setCurrentShiftId(qint64 shiftId) = 0;
    // Deletes the kept payments and the shift, then sets the current shift
    // id to 0, in this order.
    virtual QCoro::Task<void> clearShift() = 0;

    // The stored cash flows; empty when the key holds nothing.
    virtual QCoro::Task<QList<CashFlow>> readCashFlows() = 0;
    virtual QCoro::Task<void> saveCashFlows(QList<CashFlow> cashFlows) = 0;
    virtual QCoro::Task<void> appendCashFlow(CashFlow cashFlow) = 0;
    // Marks the entry with the same id disabled, in place; writes nothing
    // when there is none.
    virtual QCoro::Task<void> markCashFlowDisabled(CashFlow cashFlow) = 0;
};
