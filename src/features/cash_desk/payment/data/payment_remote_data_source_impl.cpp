/*
 * Turns the steps of closing a sale into HTTP requests, and their answers into model values or
 * exceptions. The status is checked before a body is read, so a refusal is not decoded as a
 * ticket. Progress is not kept here: the closing steps pass in the sale or the ids and record what
 * each call achieved.
 */
#include "features/cash_desk/payment/data/payment_remote_data_source_impl.h"

#include "core/api/api_client.h"
#include "core/result/exceptions.h"
#include "core/tickets/open_ticket_json.h"
#include "features/cash_desk/payment/data/sale_close_json.h"
#include "model/errors/decode_exception.h"
#include "model/tickets/ticket.h"

#include <QUrlQuery>

QCoro::Task<void> PaymentRemoteDataSourceImpl::addTicketItems(qint64 ticketId, QList<OrderItem> lines)
{
    const QJsonObject body = open_ticket_json::addedItems(lines);
    const ApiResponse response = co_await m_api->post(QStringLiteral("/tickets/items/%1").arg(ticketId), body);
    response.ensureSuccess(ApiResponse::kErrorKey);
}

QCoro::Task<void> PaymentRemoteDataSourceImpl::setTicketCustomer(qint64 ticketId, qint64 customerId)
{
    const QJsonObject body{{QStringLiteral("customerId"), customerId}};
    const ApiResponse response = co_await m_api->put(QStringLiteral("/tickets/%1").arg(ticketId), body);
    response.ensureSuccess(ApiResponse::kErrorKey);
}

QCoro::Task<void> PaymentRemoteDataSourceImpl::closeTicketRequest(UnclosedSale sale)
{
    // A ticket created for the sale got its customer with its creation.
    if (!sale.ticketCreated && sale.customer && sale.customer->id != 0)
        co_await setTicketCustomer(sale.ticketId, sale.customer->id);
    // Reached only when no customer update was needed or it succeeded; a refused one has already
    // thrown, and the close is not sent.
    const QJsonObject body = sale_close_json::closeBody(sale);
    const ApiResponse response = co_await m_api->put(QStringLiteral("/tickets/%1/close").arg(sale.ticketId), body);
    // Another success status, such as 204, also counts as a refusal. The closing steps do not take
    // it as final: they catch the ServerException and read the ticket to see whether it closed
    // after all.
    if (response.status() != 200)
        throw ServerException(kCloseRefused);
}

QCoro::Task<qint64> PaymentRemoteDataSourceImpl::createTicket(UnclosedSale sale)
{
    const QJsonObject body = sale_close_json::createOpenBody(sale);
    const ApiResponse response = co_await m_api->post(QStringLiteral("/tickets"), body);
    response.ensureSuccess(ApiResponse::kErrorKey);
    // The id may come as a number or as its text.
    const QJsonValue id = response.dataObject().value(QStringLiteral("id"));
    bool ok = false;
    // Both 812 and "812" give 812. A missing id gives 0, and so does a text like "abc", which also
    // leaves ok false. For a number ok stays false, so it is only consulted for text.
    const qint64 value = id.isString() ? id.toString().toLongLong(&ok) : id.toInteger(0);
    // Zero must not get through: the closing steps read a ticketId of 0 as a sale without a
    // ticket.
    if ((id.isString() && !ok) || value <= 0)
        throw DecodeException(QStringLiteral("La respuesta del back office no trae el id del ticket"));
    co_return value;
}

QCoro::Task<Receipt> PaymentRemoteDataSourceImpl::getClosedTicket(qint64 ticketId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/tickets/%1").arg(ticketId));
    response.ensureSuccess(ApiResponse::kMessageKey);
    // The status is not looked at here; readBack calls this only after the close was accepted.
    co_return Receipt::fromJson(response.dataObject());
}

QCoro::Task<PaymentRemoteDataSource::TicketOnServer> PaymentRemoteDataSourceImpl::readTicket(qint64 ticketId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/tickets/%1").arg(ticketId));
    response.ensureSuccess(ApiResponse::kMessageKey);
    const QJsonObject ticket = response.dataObject();
    // The receipt starts blank, so callers must check the status before using it. A folio3 that is
    // missing or comes as text gives 0, since unlike the id of a new ticket it is not parsed from
    // text.
    TicketOnServer found{ticket.value(QStringLiteral("status")).toString(), Receipt::blank(),
                         ticket.value(QStringLiteral("folio3")).toInteger(0)};
    // Only a closed ticket reads as a receipt.
    if (found.status == QStringLiteral("CLOSED"))
        found.receipt = Receipt::fromJson(ticket);
    co_return found;
}

QCoro::Task<QList<Ticket>> PaymentRemoteDataSourceImpl::openTickets(qint64 restaurantId)
{
    // Restaurant 7 gives /tickets/open?restaurantId=7.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("restaurantId"), QString::number(restaurantId));
    const ApiResponse response = co_await m_api->get(QStringLiteral("/tickets/open?") + query.toString());
    response.ensureSuccess(ApiResponse::kErrorKey);
    // The order of the answer is kept, and findCreated takes the first ticket that matches.
    QList<Ticket> tickets;
    for (const QJsonValue& value : response.dataArray())
        tickets.append(Ticket::fromJson(value.toObject()));
    co_return tickets;
}

QCoro::Task<void> PaymentRemoteDataSourceImpl::cancelTicket(qint64 ticketId)
{
    const QJsonObject body{{QStringLiteral("ticketId"), ticketId}};
    const ApiResponse response = co_await m_api->put(QStringLiteral("/tickets/%1/cancel").arg(ticketId), body);
    // Any status from 200 to 299 will do, unlike the close, which needs exactly 200.
    response.ensure(response.status() >= 200 && response.status() <= 299, ApiResponse::kErrorKey);
}
