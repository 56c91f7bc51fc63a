/*
 * Drops the kept sale with the given key through the shared repository; the answer tells how it
 * left the list, which may be as closed.
 */
#pragma once

#include "features/cash_desk/payment/domain/payment_repository.h"

#include <memory>

class DropUnclosedSale {
public:
    explicit DropUnclosedSale(std::shared_ptr<PaymentRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<PaymentRepository::Settled>> operator()(QString key) const
    {
        return m_repository->dropUnclosedSale(std::move(key));
    }

private:
    std::shared_ptr<PaymentRepository> m_repository;
};
