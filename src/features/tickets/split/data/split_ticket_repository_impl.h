/*
 * Turns split drafts into new tickets on the server and hands back Results. The writes pass
 * through m_unsure, which lets a draft sent again after a lost answer be matched with the ticket
 * it already made.
 */
#pragma once

#include "core/api/unsure_writes.h"
#include "features/tickets/split/data/split_ticket_remote_data_source.h"
#include "features/tickets/split/domain/split_ticket_repository.h"

#include <memory>

class SplitTicketRepositoryImpl : public SplitTicketRepository {
public:
    explicit SplitTicketRepositoryImpl(std::shared_ptr<SplitTicketRemoteDataSource> remote)
        : m_remote(std::move(remote))
    {
    }

    QCoro::Task<Result<Unit>> moveAndCreateTickets(qint64 ticketId, QList<SplitTicketDraft> drafts,
                                                   CreatedHandler created) override;
    QCoro::Task<Result<Ticket>> readTicket(qint64 ticketId) override;

private:
    // Running tasks hold their own copy of this pointer.
    std::shared_ptr<SplitTicketRemoteDataSource> m_remote;
    // Splits whose answer was lost, for the whole run.
    UnsureWrites m_unsure;
};
