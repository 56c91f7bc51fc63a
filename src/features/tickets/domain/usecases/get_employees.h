/*
 * Passes an employee search on to the shared repository, which answers it from the local data
 * source, not the network.
 */
#pragma once

#include "core/tickets/open_tickets_repository.h"

#include <memory>

class GetEmployees {
public:
    explicit GetEmployees(std::shared_ptr<OpenTicketsRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<Employee>>> operator()(QString query) const
    {
        return m_repository->getEmployees(std::move(query));
    }

private:
    std::shared_ptr<OpenTicketsRepository> m_repository;
};
