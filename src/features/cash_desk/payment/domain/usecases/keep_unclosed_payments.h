/*
 * Hands a list of payments and the id of the ticket they belong to over to the shared repository,
 * and returns its task as it is.
 */
#pragma once

#include "features/cash_desk/payment/domain/payment_repository.h"

#include <memory>

class KeepUnclosedPayments {
public:
    explicit KeepUnclosedPayments(std::shared_ptr<PaymentRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<Unit>> operator()(QList<Payment> payments, qint64 ticketId) const
    {
        return m_repository->keepUnclosedPayments(std::move(payments), ticketId);
    }

private:
    std::shared_ptr<PaymentRepository> m_repository;
};
