/*
 * Sends the full set of texts for an existing customer id through the repository and returns its
 * Result without touching it.
 */
#pragma once

#include "features/customers/domain/customers_repository.h"

#include <memory>

class UpdateCustomer {
public:
    explicit UpdateCustomer(std::shared_ptr<CustomersRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Unit>> operator()(qint64 id, CustomerTexts texts) const
    {
        return m_repository->updateCustomer(id, std::move(texts));
    }

private:
    std::shared_ptr<CustomersRepository> m_repository;
};
