/*
 * Retries the close of the kept sale with the given key through the shared repository; a success
 * can also mean the sale was closed elsewhere.
 */
#pragma once

#include "features/cash_desk/payment/domain/payment_repository.h"

#include <memory>

class RetryUnclosedSale {
public:
    explicit RetryUnclosedSale(std::shared_ptr<PaymentRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<PaymentRepository::Settled>> operator()(QString key) const
    {
        return m_repository->retryUnclosedSale(std::move(key));
    }

private:
    std::shared_ptr<PaymentRepository> m_repository;
};
