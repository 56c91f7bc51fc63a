/*
 * Passes the cancelling of one open ticket on to the shared repository and returns its task
 * without awaiting it here.
 */
#pragma once

#include "core/tickets/open_tickets_repository.h"

#include <memory>

class DeleteOpenTicket {
public:
    explicit DeleteOpenTicket(std::shared_ptr<OpenTicketsRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<Unit>> operator()(qint64 ticketId) const { return m_repository->deleteOpenTicket(ticketId); }

private:
    std::shared_ptr<OpenTicketsRepository> m_repository;
};
