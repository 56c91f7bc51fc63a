/*
 * Turns the open-tickets operations into back office requests through the shared ApiClient, and
 * the answers into tickets or exceptions. Each request built here has its status checked before
 * its body is read, so a refusal is not decoded as data. Reading a ticket's status is left to
 * ticket_status::read, on the same client.
 */
#include "features/tickets/data/open_tickets_remote_data_source_impl.h"

#include "core/api/api_client.h"
#include "core/result/exceptions.h"
#include "core/tickets/ticket_status.h"

#include <QJsonArray>

QCoro::Task<QList<Ticket>> OpenTicketsRemoteDataSourceImpl::fetchOpenTickets(qint64 restaurantId)
{
    const ApiResponse response =
        co_await m_api->get(QStringLiteral("/tickets/open?restaurantId=%1").arg(restaurantId));
    response.ensureSuccess(ApiResponse::kErrorKey);
    QList<Ticket> tickets;
    for (const QJsonValue& element : response.dataArray()) {
        // One element that is not an object fails the whole call, so a partly decoded list is not
        // returned.
        if (!element.isObject())
            throw DecodeException(QStringLiteral("Se esperaba un ticket en \"data\""));
        tickets.append(Ticket::fromJson(element.toObject()));
    }
    co_return tickets;
}

QCoro::Task<void> OpenTicketsRemoteDataSourceImpl::cancelOpenTicket(qint64 ticketId)
{
    const ApiResponse response = co_await m_api->put(QStringLiteral("/tickets/%1/cancel").arg(ticketId));
    // Compared by hand so that a refusal carries the fixed kCancelError text: 200 and 299 pass,
    // 300 throws.
    if (response.status() < 200 || response.status() > 299)
        throw ServerException(kCancelError);
}

QCoro::Task<void> OpenTicketsRemoteDataSourceImpl::removeTicketItem(qint64 itemId)
{
    const ApiResponse response = co_await m_api->del(QStringLiteral("/tickets/items/%1").arg(itemId));
    response.ensureSuccess(ApiResponse::kErrorKey);
}

QCoro::Task<Ticket> OpenTicketsRemoteDataSourceImpl::fetchTicket(qint64 ticketId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/tickets/%1").arg(ticketId));
    // The key passed here is kMessageKey, while the other ensureSuccess calls in these methods
    // pass kErrorKey.
    response.ensureSuccess(ApiResponse::kMessageKey);
    co_return Ticket::fromJson(response.dataObject());
}

QCoro::Task<void> OpenTicketsRemoteDataSourceImpl::assignTicket(qint64 ticketId, qint64 employeeId)
{
    // Built apart: GCC 12 mishandles braced temporaries inside co_await.
    QJsonObject body;
    body.insert(QStringLiteral("employeeId"), employeeId);
    const ApiResponse response = co_await m_api->put(QStringLiteral("/tickets/%1").arg(ticketId), body);
    response.ensureSuccess(ApiResponse::kErrorKey);
}

QCoro::Task<void> OpenTicketsRemoteDataSourceImpl::combineTickets(QList<qint64> ticketIds, qint64 destinationId)
{
    QJsonArray ids;
    for (const qint64 id : ticketIds)
        ids.append(id);
    QJsonObject body;
    body.insert(QStringLiteral("ticketsIds"), ids);
    body.insert(QStringLiteral("ticketIdDestination"), destinationId);
    const ApiResponse response = co_await m_api->post(QStringLiteral("/tickets/combine"), body);
    // Only the upper bound is tested, unlike the range in cancelOpenTicket: 299 passes, 300 is
    // refused under kErrorKey.
    response.ensure(response.status() <= 299, ApiResponse::kErrorKey);
}

QCoro::Task<QString> OpenTicketsRemoteDataSourceImpl::ticketStatus(qint64 ticketId)
{
    co_return co_await ticket_status::read(*m_api, ticketId);
}
