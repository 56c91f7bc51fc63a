/*
 * Creates the ticket of a sale never saved and closes it in one call to the shared repository,
 * which answers with the closed ticket or a failure.
 */
#pragma once

#include "features/cash_desk/payment/domain/payment_repository.h"

#include <memory>

class CreateAndCloseTicket {
public:
    explicit CreateAndCloseTicket(std::shared_ptr<PaymentRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Receipt>> operator()(SaleCloseRequest request) const
    {
        return m_repository->createAndCloseTicket(std::move(request));
    }

private:
    std::shared_ptr<PaymentRepository> m_repository;
};
