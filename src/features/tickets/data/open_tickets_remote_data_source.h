#pragma once

#include "model/tickets/ticket.h"

#include <QCoro/QCoroTask>
#include <QList>

// The back office's open tickets. Every operation throws ServerException
// for a refusal.
class OpenTicketsRemoteDataSource {
public:
    virtual ~OpenTicketsRemoteDataSource() = default;

    // The open tickets of the restaurant, in the back office's order.
    virtual QCoro::Task<QList<Ticket>> fetchOpenTickets(qint64 restaurantId) = 0;
    virtual QCoro::Task<void> cancelOpenTicket(qint64 ticketId) = 0;
    virtual QCoro::Task<void> removeTicketItem(qint64 itemId) = 0;
    virtual QCoro::Task<Ticket> fetchTicket(qint64 ticketId) = 0;
    virtual QCoro::Task<void> assignTicket(qint64 ticketId, qint64 employeeId) = 0;
    virtual QCoro::Task<void> combineTickets(QList<qint64> ticketIds, qint64 destinationId) = 0;
    // The ticket's status as the back office gives it ("OPEN", "CANCELLED"...).
    virtual QCoro::Task<QString> ticketStatus(qint64 ticketId) = 0;
};
