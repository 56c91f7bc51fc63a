/*
 * Asks the shared repository for the terminal's open shift; an empty optional inside a successful
 * result means there is none.
 */
#pragma once

#include "features/cash_desk/shift/domain/shift_repository.h"

#include <memory>

class FindOpenShift {
public:
    explicit FindOpenShift(std::shared_ptr<ShiftRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<std::optional<qint64>>> operator()(qint64 tpvId) const
    {
        return m_repository->findOpenShift(tpvId);
    }

private:
    std::shared_ptr<ShiftRepository> m_repository;
};
