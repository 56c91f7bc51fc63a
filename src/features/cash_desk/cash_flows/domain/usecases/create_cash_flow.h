/*
 * Passes the comments, shift, type and amount of a new cash flow to the shift repository without
 * checking them; CashFlowController does that before calling.
 */
#pragma once

#include "features/cash_desk/shift/domain/shift_repository.h"

#include <memory>

class CreateCashFlow {
public:
    explicit CreateCashFlow(std::shared_ptr<ShiftRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<CashFlow>> operator()(QString comments, qint64 shiftId, CashFlowType type, double amount) const { return m_repository->createCashFlow(std::move(comments), shiftId, type, amount); }

private:
    std::shared_ptr<ShiftRepository> m_repository;
};
