/*
 * Turns the split calls into HTTP requests through the API client and reads tickets out of the
 * answers. Each call awaits its response and runs ensureSuccess before touching the data, so a
 * refusal leaves as an exception and not as an empty ticket. Nothing is cached, and every call
 * makes one request.
 */
#include "features/tickets/split/data/split_ticket_remote_data_source_impl.h"

#include "core/api/api_client.h"
#include "core/money/cents.h"
#include "core/result/exceptions.h"

#include <QJsonArray>

QJsonObject SplitTicketRemoteDataSourceImpl::requestBody(qint64 ticketId, const SplitTicketDraft& draft)
{
    QJsonArray items;
    // Entries are not merged here: two draft items with the same itemId become two entries in the
    // body, so the caller has to merge them first.
    for (const SplitTicketItem& item : draft.items)
        items.append(QJsonObject{{QStringLiteral("itemId"), item.itemId},
                                 {QStringLiteral("quantity"), money::cleanDecimal(item.quantity)}});
    return {{QStringLiteral("ticketId"), ticketId},
            {QStringLiteral("name"), draft.name},
            {QStringLiteral("comments"), draft.comments},
            {QStringLiteral("items"), items}};
}

QCoro::Task<void> SplitTicketRemoteDataSourceImpl::moveAndCreateTicket(qint64 ticketId, SplitTicketDraft draft)
{
    const QJsonObject body = requestBody(ticketId, draft);
    const ApiResponse response = co_await m_api->post(QStringLiteral("/tickets/move-and-create"), body);
    response.ensureSuccess(ApiResponse::kErrorKey);
}

QCoro::Task<Ticket> SplitTicketRemoteDataSourceImpl::fetchTicket(qint64 ticketId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/tickets/%1").arg(ticketId));
    // The key for the refusal's text differs by call: this one uses kMessageKey, the other two
    // kErrorKey.
    response.ensureSuccess(ApiResponse::kMessageKey);
    co_return Ticket::fromJson(response.dataObject());
}

QCoro::Task<QList<Ticket>> SplitTicketRemoteDataSourceImpl::fetchOpenTickets(qint64 restaurantId)
{
    const ApiResponse response =
        co_await m_api->get(QStringLiteral("/tickets/open?restaurantId=%1").arg(restaurantId));
    response.ensureSuccess(ApiResponse::kErrorKey);
    QList<Ticket> tickets;
    // An element that is not an object reads as an empty one and still adds a ticket to the list.
    for (const QJsonValue& element : response.dataArray())
        tickets.append(Ticket::fromJson(element.toObject()));
    co_return tickets;
}
