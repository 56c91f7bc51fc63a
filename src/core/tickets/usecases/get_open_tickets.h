/*
 * Has the shared repository refresh a restaurant's open tickets and returns that task as it is, a
 * failure staying inside its Result.
 */
#pragma once

#include "core/tickets/open_tickets_repository.h"

#include <memory>

class GetOpenTickets {
public:
    explicit GetOpenTickets(std::shared_ptr<OpenTicketsRepository> repository) : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<QList<Ticket>>> operator()(qint64 restaurantId) const
    {
        return m_repository->refreshOpenTickets(restaurantId);
    }

private:
    std::shared_ptr<OpenTicketsRepository> m_repository;
};
