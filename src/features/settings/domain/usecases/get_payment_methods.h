/*
 * Reads the payment methods through the shared repository and returns its task, so a failed read
 * reaches the caller inside the Result.
 */
#pragma once

#include "features/settings/domain/configuration_repository.h"

#include <memory>

class GetPaymentMethods {
public:
    explicit GetPaymentMethods(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<QList<PaymentMethod>>> operator()() const { return m_repository->getPaymentMethods(); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};
