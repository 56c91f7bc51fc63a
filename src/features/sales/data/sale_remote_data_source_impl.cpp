/*
 * Turns the sale screen's ticket and shift operations into requests to the back office. Each
 * method sends one request, checks the answer before reading its data, and then decodes an id, a
 * ticket or a shift from it. The key passed to the check names where the refusal's text stands,
 * and it differs between endpoints, so a new method must pick the one its endpoint uses. The
 * object keeps no state between calls beyond the API client.
 */
#include "features/sales/data/sale_remote_data_source_impl.h"

#include "core/api/api_client.h"
#include "core/tickets/ticket_status.h"
#include "core/result/exceptions.h"
#include "core/tickets/open_ticket_json.h"

#include <QJsonArray>

namespace {

QString ticketPath(qint64 ticketId)
{
    return QStringLiteral("/tickets/%1").arg(ticketId);
}

// The integer under "data" -> "id" of a successful answer; what names the
// record in the error ("del ticket", "del turno").
qint64 idIn(const QJsonObject& object, const QString& of)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    // JSON numbers arrive as doubles, so a whole number has to be proved: 12 passes, 12.5 becomes
    // 12 and no longer matches, and the text "12" or a missing id fails isDouble. The -1 is only a
    // filler for those last cases, since isDouble already refuses them.
    const double number = id.toDouble(-1);
    if (!id.isDouble() || number != double(qint64(number)))
        throw DecodeException(QStringLiteral("La respuesta del servidor no trae el \"id\" ") + of);
    return qint64(number);
}

qint64 answeredId(const ApiResponse& response, const QString& of = QStringLiteral("del ticket"))
{
    // The success check comes first, so a refusal is reported with the server's own text and not
    // as a missing id.
    response.ensureSuccess(ApiResponse::kErrorKey);
    return idIn(response.dataObject(), of);
}

} // namespace

QCoro::Task<qint64> SaleRemoteDataSourceImpl::postTicket(TicketDraft draft)
{
    const QJsonObject body = open_ticket_json::creation(draft.header(), draft.lines);
    const ApiResponse response = co_await m_api->post(QStringLiteral("/tickets"), body);
    co_return answeredId(response);
}

QCoro::Task<void> SaleRemoteDataSourceImpl::putTicket(TicketDraft draft, qint64 ticketId)
{
    // The answer's id is the ticket's own: nothing in it is needed.
    const QJsonObject body = open_ticket_json::update(draft.header());
    const ApiResponse response = co_await m_api->put(ticketPath(ticketId), body);
    response.ensureSuccess(ApiResponse::kErrorKey);
}

QCoro::Task<void> SaleRemoteDataSourceImpl::postTicketItems(qint64 ticketId, QList<OrderItem> lines)
{
    const QJsonObject body = open_ticket_json::addedItems(lines);
    // The id comes last in this path, as in /tickets/items/12, so ticketPath does not fit.
    const ApiResponse response = co_await m_api->post(QStringLiteral("/tickets/items/%1").arg(ticketId), body);
    response.ensureSuccess(ApiResponse::kErrorKey);
}

QCoro::Task<Ticket> SaleRemoteDataSourceImpl::getTicket(qint64 ticketId)
{
    const ApiResponse response = co_await m_api->get(ticketPath(ticketId));
    response.ensureSuccess(ApiResponse::kMessageKey);
    co_return Ticket::fromJson(response.dataObject());
}

QCoro::Task<QList<Ticket>> SaleRemoteDataSourceImpl::getOpenTickets(qint64 restaurantId)
{
    const ApiResponse response =
        co_await m_api->get(QStringLiteral("/tickets/open?restaurantId=%1").arg(restaurantId));
    response.ensureSuccess(ApiResponse::kErrorKey);
    QList<Ticket> tickets;
    // An element that is not an object becomes an empty one and still goes to Ticket::fromJson; it
    // is not skipped here.
    for (const QJsonValue& element : response.dataArray())
        tickets.append(Ticket::fromJson(element.toObject()));
    co_return tickets;
}

QCoro::Task<void> SaleRemoteDataSourceImpl::cancelSaleTicket(qint64 ticketId)
{
    // The id is sent twice, in the path and in the body.
    const QJsonObject body{{QStringLiteral("ticketId"), ticketId}};
    const ApiResponse response = co_await m_api->put(ticketPath(ticketId) + QStringLiteral("/cancel"), body);
    // The range is spelled out here instead of using ensureSuccess: 200 and 204 both count as
    // cancelled, 304 does not.
    response.ensure(response.status() >= 200 && response.status() <= 299, ApiResponse::kErrorKey);
}

QCoro::Task<QString> SaleRemoteDataSourceImpl::ticketStatus(qint64 ticketId)
{
    co_return co_await ticket_status::read(*m_api, ticketId);
}

QCoro::Task<qint64> SaleRemoteDataSourceImpl::createShiftRequest(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                                                 double startAmount)
{
    const QJsonObject body{{QStringLiteral("restaurantId"), restaurantId},
                           {QStringLiteral("employeeId"), employeeId},
                           {QStringLiteral("startAmount"), startAmount},
                           {QStringLiteral("tpvId"), tpvId}};
    const ApiResponse response = co_await m_api->post(QStringLiteral("/shifts"), body);
    // The second argument only completes the error text, which then ends in "id" del turno instead
    // of del ticket.
    co_return answeredId(response, QStringLiteral("del turno"));
}

QCoro::Task<Shift> SaleRemoteDataSourceImpl::fetchShift(qint64 shiftId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/shifts/%1").arg(shiftId));
    response.ensureSuccess(ApiResponse::kMessageKey);
    co_return Shift::fromJson(response.dataObject());
}

QCoro::Task<std::optional<qint64>> SaleRemoteDataSourceImpl::fetchOpenShiftId(qint64 tpvId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/shifts/tpv/%1").arg(tpvId));
    response.ensureSuccess(ApiResponse::kMessageKey);
    // The first shift that is not CLOSED wins: with 4 CLOSED, 9 OPEN and 10 OPEN the answer is 9.
    // A missing status reads as empty text and so counts as open. If the chosen shift has no
    // whole-number id, idIn throws and later shifts are not tried.
    for (const QJsonValue& element : response.dataArray()) {
        const QJsonObject shift = element.toObject();
        if (shift.value(QStringLiteral("status")).toString() != QStringLiteral("CLOSED"))
            co_return idIn(shift, QStringLiteral("del turno"));
    }
    // Reached for an empty list as well as for one where every shift is closed.
    co_return std::nullopt;
}
