/*
 * Passes a split on to the shared repository, handing over the drafts and the handler and
 * returning its task as it is. The pointer is dereferenced on every call, so it must be set.
 */
#pragma once

#include "features/tickets/split/domain/split_ticket_repository.h"

#include <memory>

class MoveAndCreateTickets {
public:
    explicit MoveAndCreateTickets(std::shared_ptr<SplitTicketRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<Unit>> operator()(qint64 ticketId, QList<SplitTicketDraft> drafts,
                                         SplitTicketRepository::CreatedHandler created = {}) const
    {
        return m_repository->moveAndCreateTickets(ticketId, std::move(drafts), std::move(created));
    }

private:
    std::shared_ptr<SplitTicketRepository> m_repository;
};
