/*
 * Reads the list of kept sales from the shared repository, whose answer can be a failure as well
 * as an empty list.
 */
#pragma once

#include "features/cash_desk/payment/domain/payment_repository.h"

#include <memory>

class GetUnclosedSales {
public:
    explicit GetUnclosedSales(std::shared_ptr<PaymentRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<UnclosedSale>>> operator()() const { return m_repository->unclosedSales(); }

private:
    std::shared_ptr<PaymentRepository> m_repository;
};
