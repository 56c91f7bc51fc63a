/*
 * Passes a hand-over of tickets to one employee on to the shared repository. The id list is moved
 * along, and the repository's Result comes back unchanged.
 */
#pragma once

#include "core/tickets/open_tickets_repository.h"

#include <memory>

class AssignTicketsToEmployee {
public:
    explicit AssignTicketsToEmployee(std::shared_ptr<OpenTicketsRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<Unit>> operator()(QList<qint64> ticketIds, qint64 employeeId) const
    {
        return m_repository->assignTicketsToEmployee(std::move(ticketIds), employeeId);
    }

private:
    std::shared_ptr<OpenTicketsRepository> m_repository;
};
