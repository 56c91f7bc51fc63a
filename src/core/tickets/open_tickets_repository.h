#pragma once

#include "core/result/result.h"
#include "model/staff/employee.h"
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

    // Deletes one line already sent to its ticket (the ticket tells, after a
    // lost answer, whether the line went).
    virtual QCoro::Task<Result<Unit>> removeTicketItem(qint64 ticketId, qint64 itemId) = 0;

    // The stored employees whose name holds the query (any case); all of
    // them for an empty query.
    virtual QCoro::Task<Result<QList<Employee>>> getEmployees(QString query) = 0;
    // Hands the tickets over one after the other; stops at the first refusal
    // (the tickets before it stay handed over).
    virtual QCoro::Task<Result<Unit>> assignTicketsToEmployee(QList<qint64> ticketIds, qint64 employeeId) = 0;
    // Puts the tickets' lines into the destination ticket.
    virtual QCoro::Task<Result<Unit>> combineTickets(QList<qint64> ticketIds, qint64 destinationId) = 0;
    // Those of the tickets the back office holds open now.
    virtual QCoro::Task<Result<QList<qint64>>> stillOpen(QList<qint64> ticketIds) = 0;
};
