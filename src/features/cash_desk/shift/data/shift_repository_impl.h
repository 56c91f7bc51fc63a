/*
 * Implements the shift repository over two shared data sources, one remote and one local, and two
 * records of writes whose outcome is unknown. Callers reach it through the ShiftRepository
 * interface and get a Result, in most methods by way of a coroutine task.
 */
#pragma once

#include "core/api/unsure_writes.h"
#include "core/cash/shift_openings.h"
#include "features/cash_desk/shift/data/shift_local_data_source.h"
#include "features/cash_desk/shift/data/shift_remote_data_source.h"
#include "features/cash_desk/shift/domain/shift_repository.h"

#include <memory>

class ShiftRepositoryImpl : public ShiftRepository {
public:
    // shiftOpenings: the record of shift openings of unknown outcome that
    // this repository shares with the sale screen's (ShiftOpenings); one of
    // its own when none is given.
    ShiftRepositoryImpl(std::shared_ptr<ShiftRemoteDataSource> remote, std::shared_ptr<ShiftLocalDataSource> local,
                        UnsureWrites shiftOpenings = {})
        : m_remote(std::move(remote)), m_local(std::move(local)), m_openings(std::move(shiftOpenings))
    {
    }

    QCoro::Task<Result<Shift>> getShift(qint64 shiftId) override;
    QCoro::Task<Result<Shift>> getClosedShift(qint64 shiftId) override;
    QCoro::Task<Result<QList<Payment>>> getBillPayments() override;
    QCoro::Task<Result<Unit>> syncShiftCashFlows(qint64 shiftId) override;
    QCoro::Task<Result<Unit>> openShift(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                        double startAmount) override;
    QCoro::Task<Result<std::optional<qint64>>> findOpenShift(qint64 tpvId) override;
    // The close is taken by value, so a coroutine body keeps its own copy while suspended,
    // whatever the caller does with the original.
    QCoro::Task<Result<std::optional<Shift>>> closeShift(ShiftClose close) override;
    QCoro::Task<Result<QList<Shift>>> getClosedShifts(qint64 tpvId) override;
    QCoro::Task<Result<CashFlow>> createCashFlow(QString comments, qint64 shiftId, CashFlowType type,
                                                 double amount) override;
    QCoro::Task<Result<CashFlow>> deleteCashFlow(qint64 id) override;
    Result<std::shared_ptr<CashFlowStream>> getCashFlowStream() override;

private:
    // Shared ownership: both data sources live at least as long as this repository.
    std::shared_ptr<ShiftRemoteDataSource> m_remote;
    std::shared_ptr<ShiftLocalDataSource> m_local;
    // Built here by default, since the constructor has no argument for it; the record passed in
    // from outside reaches only m_openings.
    UnsureWrites m_unsure;
    UnsureWrites m_openings;
};
