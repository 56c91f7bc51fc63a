/*
 * Gets the cash-flow stream from the shift repository without waiting; CashFlowController then
 * starts it with listen and ends it with cancel.
 */
#pragma once

#include "features/cash_desk/shift/domain/shift_repository.h"

#include <memory>

class WatchCashFlows {
public:
    explicit WatchCashFlows(std::shared_ptr<ShiftRepository> repository) : m_repository(std::move(repository)) {}

    Result<std::shared_ptr<CashFlowStream>> operator()() const { return m_repository->getCashFlowStream(); }

private:
    std::shared_ptr<ShiftRepository> m_repository;
};
