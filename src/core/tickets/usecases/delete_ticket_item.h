/*
 * Forwards the removal of one item from one ticket to the shared repository and returns the
 * repository's task without awaiting it here.
 */
#pragma once

#include "core/tickets/open_tickets_repository.h"

#include <memory>

class DeleteTicketItem {
public:
    explicit DeleteTicketItem(std::shared_ptr<OpenTicketsRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<Unit>> operator()(qint64 ticketId, qint64 itemId) const
    {
        return m_repository->removeTicketItem(ticketId, itemId);
    }

private:
    std::shared_ptr<OpenTicketsRepository> m_repository;
};
