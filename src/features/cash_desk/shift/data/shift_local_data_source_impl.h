#pragma once

#include "core/concurrency/turn_queue.h"
#include "features/cash_desk/shift/data/shift_local_data_source.h"

#include <functional>
#include <memory>

class LocalStore;

class ShiftLocalDataSourceImpl : public ShiftLocalDataSource {
public:
    explicit ShiftLocalDataSourceImpl(std::shared_ptr<LocalStore> store) : m_store(std::move(store)) {}

    // The employees' PINs are not kept with the shift: nothing reads them
    // there, and the store keeps no PIN in the clear.
    QCoro::Task<void> saveShift(Shift shift) override;
    QCoro::Task<std::optional<Shift>> readShift() override;
    QCoro::Task<QList<Payment>> readBillPayments() override;
    QCoro::Task<void> setCurrentShiftId(qint64 shiftId) override;
    QCoro::Task<void> clearShift() override;

    QCoro::Task<QList<CashFlow>> readCashFlows() override;
    QCoro::Task<void> saveCashFlows(QList<CashFlow> cashFlows) override;
    QCoro::Task<void> appendCashFlow(CashFlow cashFlow) override;
    QCoro::Task<void> markCashFlowDisabled(CashFlow cashFlow) override;

private:
    using ListChange = std::function<bool(QList<CashFlow>&)>;

    // Reads the list, applies the change and writes it back when the change
    // says so, with no other change of the list in between: a creation and
    // a deletion that overlap both land.
    QCoro::Task<void> changeCashFlows(ListChange change);

    std::shared_ptr<LocalStore> m_store;
    TurnQueue m_cashFlowTurns;
};
