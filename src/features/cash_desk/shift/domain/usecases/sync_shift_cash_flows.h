/*
 * Starts the repository's download of a shift's cash flows; the result tells only success or
 * failure, not the flows.
 */
#pragma once

#include "features/cash_desk/shift/domain/shift_repository.h"

#include <memory>

class SyncShiftCashFlows {
public:
    explicit SyncShiftCashFlows(std::shared_ptr<ShiftRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Unit>> operator()(qint64 shiftId) const { return m_repository->syncShiftCashFlows(shiftId); }

private:
    std::shared_ptr<ShiftRepository> m_repository;
};
