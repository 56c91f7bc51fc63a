/*
 * Passes the query on to the repository's search of the stored list, where an empty query gives
 * back the whole list.
 */
#pragma once

#include "features/customers/domain/customers_repository.h"

#include <memory>

class SearchCustomers {
public:
    explicit SearchCustomers(std::shared_ptr<CustomersRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<Customer>>> operator()(QString query) const
    {
        return m_repository->searchCustomers(std::move(query));
    }

private:
    std::shared_ptr<CustomersRepository> m_repository;
};
