/*
 * Hands a cash flow's id to the shift repository and returns its task, whose Result holds the cash
 * flow on success.
 */
#pragma once

#include "features/cash_desk/shift/domain/shift_repository.h"

#include <memory>

class DeleteCashFlow {
public:
    explicit DeleteCashFlow(std::shared_ptr<ShiftRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<CashFlow>> operator()(qint64 cashFlowId) const { return m_repository->deleteCashFlow(cashFlowId); }

private:
    std::shared_ptr<ShiftRepository> m_repository;
};
