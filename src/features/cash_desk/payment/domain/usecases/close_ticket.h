/*
 * Closes the sale of an open ticket by passing the request to the shared repository, whose answer
 * is the closed ticket or a failure.
 */
#pragma once

#include "features/cash_desk/payment/domain/payment_repository.h"

#include <memory>

class CloseTicket {
public:
    explicit CloseTicket(std::shared_ptr<PaymentRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Receipt>> operator()(SaleCloseRequest request) const
    {
        return m_repository->closeTicket(std::move(request));
    }

private:
    std::shared_ptr<PaymentRepository> m_repository;
};
