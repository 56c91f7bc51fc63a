/*
 * Asks the repository for a fresh download of the customers, which also replaces the list that
 * searches read.
 */
#pragma once

#include "features/customers/domain/customers_repository.h"

#include <memory>

class GetCustomers {
public:
    explicit GetCustomers(std::shared_ptr<CustomersRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<Customer>>> operator()() const { return m_repository->getCustomers(); }

private:
    std::shared_ptr<CustomersRepository> m_repository;
};
