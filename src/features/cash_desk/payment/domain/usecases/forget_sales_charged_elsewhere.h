/*
 * Asks the shared repository to let go of kept sales that were charged elsewhere; it takes no key
 * because it covers the whole list.
 */
#pragma once

#include "features/cash_desk/payment/domain/payment_repository.h"

#include <memory>

class ForgetSalesChargedElsewhere {
public:
    explicit ForgetSalesChargedElsewhere(std::shared_ptr<PaymentRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<Unit>> operator()() const { return m_repository->forgetSalesChargedElsewhere(); }

private:
    std::shared_ptr<PaymentRepository> m_repository;
};
