/*
 * Hands the form's texts to the repository's createCustomer and returns its Result unchanged, so
 * failures arrive as values from the repository.
 */
#pragma once

#include "features/customers/domain/customers_repository.h"

#include <memory>

class CreateCustomer {
public:
    explicit CreateCustomer(std::shared_ptr<CustomersRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Unit>> operator()(CustomerTexts texts) const
    {
        return m_repository->createCustomer(std::move(texts));
    }

private:
    std::shared_ptr<CustomersRepository> m_repository;
};
