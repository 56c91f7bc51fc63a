/*
 * Fetches one shift by id through the repository's getClosedShift, the read that leaves the stored
 * current shift alone.
 */
#pragma once

#include "features/cash_desk/shift/domain/shift_repository.h"

#include <memory>

class GetClosedShift {
public:
    explicit GetClosedShift(std::shared_ptr<ShiftRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Shift>> operator()(qint64 shiftId) const { return m_repository->getClosedShift(shiftId); }

private:
    std::shared_ptr<ShiftRepository> m_repository;
};
