#pragma once

#include "features/tickets/split/domain/split_ticket_draft.h"
#include "model/tickets/ticket.h"

#include <QCoro/QCoroTask>

// The back office's split of a ticket. Throws ServerException for a refusal.
class SplitTicketRemoteDataSource {
public:
    virtual ~SplitTicketRemoteDataSource() = default;

    // Moves the draft's items (ids and merged quantities) out of the ticket
    // into a new ticket with the draft's name and comments.
    virtual QCoro::Task<void> moveAndCreateTicket(qint64 ticketId, SplitTicketDraft draft) = 0;
    virtual QCoro::Task<Ticket> fetchTicket(qint64 ticketId) = 0;
    virtual QCoro::Task<QList<Ticket>> fetchOpenTickets(qint64 restaurantId) = 0;
};
