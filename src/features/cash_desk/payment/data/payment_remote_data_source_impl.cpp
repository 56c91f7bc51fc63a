#include "features/cash_desk/payment/data/payment_remote_data_source_impl.h"

#include "core/api/api_client.h"
#include "core/result/exceptions.h"
#include "features/cash_desk/payment/data/sale_close_json.h"
#include "model/errors/decode_exception.h"

QCoro::Task<void> PaymentRemoteDataSourceImpl::addTicketItems(qint64 ticketId, QList<OrderItem> lines)
{
    const QJsonObject body = sale_close_json::addedItems(lines);
    const ApiResponse response = co_await m_api->post(QStringLiteral("/tickets/items/%1").arg(ticketId), body);
    response.ensureSuccess(ApiResponse::kErrorKey);
}

QCoro::Task<void> PaymentRemoteDataSourceImpl::setTicketCustomer(qint64 ticketId, qint64 customerId)
{
    const QJsonObject body{{QStringLiteral("customerId"), customerId}};
    const ApiResponse response = co_await m_api->put(QStringLiteral("/tickets/%1").arg(ticketId), body);
    response.ensureSuccess(ApiResponse::kErrorKey);
}

QCoro::Task<void> PaymentRemoteDataSourceImpl::closeTicketRequest(SaleCloseRequest request)
{
    if (request.customerId && *request.customerId != 0)
        co_await setTicketCustomer(request.ticketId, *request.customerId);
    const QJsonObject body = sale_close_json::closeBody(request);
    const ApiResponse response =
        co_await m_api->put(QStringLiteral("/tickets/%1/close").arg(request.ticketId), body);
    if (response.status() != 200)
        throw ServerException(kCloseRefused);
}

QCoro::Task<qint64> PaymentRemoteDataSourceImpl::createTicket(SaleCloseRequest request)
{
    const QJsonObject body = sale_close_json::createOpenBody(request);
    const ApiResponse response = co_await m_api->post(QStringLiteral("/tickets"), body);
    response.ensureSuccess(ApiResponse::kErrorKey);
    // The id may come as a number or as its text.
    const QJsonValue id = response.dataObject().value(QStringLiteral("id"));
    bool ok = false;
    const qint64 value = id.isString() ? id.toString().toLongLong(&ok) : id.toInteger(0);
    if ((id.isString() && !ok) || value <= 0)
        throw DecodeException(QStringLiteral("La respuesta del back office no trae el id del ticket"));
    co_return value;
}

QCoro::Task<Receipt> PaymentRemoteDataSourceImpl::getClosedTicket(qint64 ticketId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/tickets/%1").arg(ticketId));
    response.ensureSuccess(ApiResponse::kMessageKey);
    co_return Receipt::fromJson(response.dataObject());
}

QCoro::Task<std::optional<Receipt>> PaymentRemoteDataSourceImpl::findClosedTicket(qint64 ticketId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/tickets/%1").arg(ticketId));
    response.ensureSuccess(ApiResponse::kMessageKey);
    const QJsonObject ticket = response.dataObject();
    if (ticket.value(QStringLiteral("status")).toString() != QStringLiteral("CLOSED"))
        co_return std::nullopt;
    co_return Receipt::fromJson(ticket);
}
