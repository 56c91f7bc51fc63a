/*
 * Hands the caller the shared repository's task for the bill payments, adding no check or state of
 * its own.
 */
#pragma once

#include "features/cash_desk/shift/domain/shift_repository.h"

#include <memory>

class GetBillPayments {
public:
    explicit GetBillPayments(std::shared_ptr<ShiftRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<Payment>>> operator()() const { return m_repository->getBillPayments(); }

private:
    std::shared_ptr<ShiftRepository> m_repository;
};
