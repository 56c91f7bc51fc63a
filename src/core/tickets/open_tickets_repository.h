#pragma once

#include "core/result/result.h"
#include "model/tickets/ticket.h"

#include <QCoro/QCoroTask>
#include <QList>

// The open tickets of a restaurant and the changes made to them. The
// tickets feature implements it; the sale screen reaches it through here.
class OpenTicketsRepository {
public:
    virtual ~OpenTicketsRepository() = default;

    // Downloads the open tickets, replaces the stored copy ("tickets") with
    // them and returns the stored list. A failed download leaves the stored
    // copy as it was.
    virtual QCoro::Task<Result<QList<Ticket>>> refreshOpenTickets(qint64 restaurantId) = 0;

    // Cancels an open ticket (the open-tickets screen's cancellation).
    virtual QCoro::Task<Result<Unit>> deleteOpenTicket(qint64 ticketId) = 0;

    // Deletes one line already sent to its ticket.
    virtual QCoro::Task<Result<Unit>> removeTicketItem(qint64 itemId) = 0;
};
