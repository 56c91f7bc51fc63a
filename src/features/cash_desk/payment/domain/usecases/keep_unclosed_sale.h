/*
 * Passes a close request to the shared repository so that its sale is kept as unclosed; success
 * carries no value beyond having worked.
 */
#pragma once

#include "features/cash_desk/payment/domain/payment_repository.h"

#include <memory>

class KeepUnclosedSale {
public:
    explicit KeepUnclosedSale(std::shared_ptr<PaymentRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Unit>> operator()(SaleCloseRequest request) const
    {
        return m_repository->keepUnclosedSale(std::move(request));
    }

private:
    std::shared_ptr<PaymentRepository> m_repository;
};
