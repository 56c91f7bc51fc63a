/*
 * Passes a shift's close on to the shared repository and returns its task as it is; the close is
 * moved, not copied.
 */
#pragma once

#include "features/cash_desk/shift/domain/shift_repository.h"

#include <memory>

class CloseShift {
public:
    explicit CloseShift(std::shared_ptr<ShiftRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<std::optional<Shift>>> operator()(ShiftClose close) const { return m_repository->closeShift(std::move(close)); }

private:
    std::shared_ptr<ShiftRepository> m_repository;
};
