/*
 * Carries out the open-tickets operations on the remote and local data sources and hands back a
 * Result through guardedAsync. Plain reads and assignments run directly inside the guard.
 * Cancelling, removing a line and combining go through m_unsure, which gets both the request and a
 * second function that finds out from the back office whether the change took effect. The lambdas
 * capture copies of the shared pointers and not this, so their work does not need the repository
 * to stay alive.
 */
#include "features/tickets/data/open_tickets_repository_impl.h"

#include "core/result/catch_pattern.h"
#include "core/tickets/ticket_cancel_write.h"
#include "core/tickets/ticket_status.h"

#include <QStringList>

#include <algorithm>

// Each guarded task is returned, never built inside a co_await expression:
// GCC 12 destroys a temporary lambda there twice.

QCoro::Task<Result<QList<Ticket>>> OpenTicketsRepositoryImpl::refreshOpenTickets(qint64 restaurantId)
{
    // The download replaces the stored tickets and the result is read back, so the caller gets
    // what the store holds. If the download throws, the replacement is not reached and the stored
    // tickets stay as they were.
    return guardedAsync<QList<Ticket>>(
        CatchPattern::SA, [remote = m_remote, local = m_local, restaurantId]() -> QCoro::Task<QList<Ticket>> {
            QList<Ticket> downloaded = co_await remote->fetchOpenTickets(restaurantId);
            co_await local->replaceStoredTickets(std::move(downloaded));
            co_return co_await local->getStoredTickets();
        });
}

// After a lost answer the ticket was cancelled when it is no longer open.
QCoro::Task<Result<Unit>> OpenTicketsRepositoryImpl::deleteOpenTicket(qint64 ticketId)
{
    // Pairs the cancel request with the status question that settles a lost answer. Each lambda
    // owns its copy of the remote handle.
    UnsureWrites::Write<Unit> cancel = ticketCancelWrite(
        ticketId, [remote = m_remote, ticketId] { return remote->cancelOpenTicket(ticketId); },
        [remote = m_remote, ticketId] { return remote->ticketStatus(ticketId); });
    // The lambda is mutable because it moves the write out of its own capture, so it can usefully
    // run only once.
    return guardedAsync<Unit>(CatchPattern::S, [unsure = m_unsure, cancel = std::move(cancel)]() mutable {
        return unsure.send(std::move(cancel));
    });
}

// After a lost answer the line went when its ticket no longer holds it.
QCoro::Task<Result<Unit>> OpenTicketsRepositoryImpl::removeTicketItem(qint64 ticketId, qint64 itemId)
{
    UnsureWrites::Removal removal{
        QStringLiteral("DELETE /tickets/items/%1").arg(itemId),
        [remote = m_remote, itemId] { return remote->removeTicketItem(itemId); },
        [remote = m_remote, ticketId, itemId]() -> QCoro::Task<bool> {
            // The DELETE request names only the item, so ticketId serves this check alone. The
            // answer is true while the line is still there: for item 7, a ticket with items 4 and
            // 7 gives true, and one with only item 4 gives false.
            const Ticket ticket = co_await remote->fetchTicket(ticketId);
            co_return std::any_of(ticket.items.begin(), ticket.items.end(),
                                  [itemId](const TicketItem& item) { return item.id == itemId; });
        }};
    return guardedAsync<Unit>(CatchPattern::S, [unsure = m_unsure, removal = std::move(removal)]() mutable {
        return unsure.remove(std::move(removal));
    });
}

QCoro::Task<Result<QList<Employee>>> OpenTicketsRepositoryImpl::getEmployees(QString query)
{
    return guardedAsync<QList<Employee>>(
        CatchPattern::AC, [local = m_local, query = std::move(query)]() -> QCoro::Task<QList<Employee>> {
            co_return co_await local->getEmployees(query);
        });
}

QCoro::Task<Result<Unit>> OpenTicketsRepositoryImpl::assignTicketsToEmployee(QList<qint64> ticketIds,
                                                                             qint64 employeeId)
{
    // One request at a time; a refusal stops the rest.
    return guardedAsync<Unit>(CatchPattern::S,
                              [remote = m_remote, ticketIds = std::move(ticketIds), employeeId]() -> QCoro::Task<Unit> {
                                  // The requests before a refusal stay done: with tickets 3, 5 and
                                  // 8, a refusal for 5 leaves 3 assigned and 8 unsent. An empty
                                  // list sends nothing and succeeds.
                                  for (const qint64 ticketId : ticketIds)
                                      co_await remote->assignTicket(ticketId, employeeId);
                                  co_return Unit{};
                              });
}

// After a lost answer the move was made when none of the moved tickets is
// open any more and the destination is.
QCoro::Task<Result<Unit>> OpenTicketsRepositoryImpl::combineTickets(QList<qint64> ticketIds, qint64 destinationId)
{
    // The ids become part of the write's text: tickets 3 and 5 moved into 9 give "POST
    // /tickets/combine 3,5 9".
    QStringList ids;
    for (const qint64 id : ticketIds)
        ids.append(QString::number(id));
    UnsureWrites::Write<Unit> combine{
        QStringLiteral("POST /tickets/combine %1 %2").arg(ids.join(QLatin1Char(','))).arg(destinationId),
        [remote = m_remote, ticketIds, destinationId]() -> QCoro::Task<Unit> {
            co_await remote->combineTickets(ticketIds, destinationId);
            co_return Unit{};
        },
        [remote = m_remote, ticketIds, destinationId]() -> QCoro::Task<std::optional<Unit>> {
            // One moved ticket that is still open settles the question as not done, and the
            // remaining ids are not asked about.
            for (const qint64 id : ticketIds) {
                if (co_await remote->ticketStatus(id) == ticket_status::kOpen)
                    co_return std::nullopt;
            }
            // The destination has to be open as well, since moved tickets that are merely closed
            // could have been cancelled or paid.
            if (co_await remote->ticketStatus(destinationId) != ticket_status::kOpen)
                co_return std::nullopt;
            co_return Unit{};
        }};
    return guardedAsync<Unit>(CatchPattern::S, [unsure = m_unsure, combine = std::move(combine)]() mutable {
        return unsure.send(std::move(combine));
    });
}

QCoro::Task<Result<QList<qint64>>> OpenTicketsRepositoryImpl::stillOpen(QList<qint64> ticketIds)
{
    // Asks for each status in turn and keeps the order of the ids given. A status request that
    // throws ends the loop, so no partial list is returned; an empty list needs no request.
    return guardedAsync<QList<qint64>>(
        CatchPattern::S, [remote = m_remote, ticketIds = std::move(ticketIds)]() -> QCoro::Task<QList<qint64>> {
            QList<qint64> open;
            for (const qint64 id : ticketIds) {
                if (co_await remote->ticketStatus(id) == ticket_status::kOpen)
                    open.append(id);
            }
            co_return open;
        });
}
