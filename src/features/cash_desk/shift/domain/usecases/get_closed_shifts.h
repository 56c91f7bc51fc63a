/*
 * Lists a terminal's closed shifts through the shared repository; a failure comes back unchanged
 * inside the Result.
 */
#pragma once

#include "features/cash_desk/shift/domain/shift_repository.h"

#include <memory>

class GetClosedShifts {
public:
    explicit GetClosedShifts(std::shared_ptr<ShiftRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<Shift>>> operator()(qint64 tpvId) const { return m_repository->getClosedShifts(tpvId); }

private:
    std::shared_ptr<ShiftRepository> m_repository;
};
