/*
 * Builds the JSON bodies for creating a ticket, updating its header and adding lines to it.
 * Creation puts the lines in the header body, while an update sends them apart through addedItems;
 * both leave the line format to order_line_json.
 */
#include "features/sales/data/ticket_request_json.h"

#include "core/tickets/order_line_json.h"

#include <QJsonArray>

namespace ticket_request_json {

namespace {

// SaleRepositoryImpl::knownTicket repeats this text, so the two must change together.
const QString kCash = QStringLiteral("Efectivo");

order_line_json::LineUse lineUse(Use use)
{
    return use == Use::creation ? order_line_json::LineUse::newTicket : order_line_json::LineUse::addedToTicket;
}

} // namespace

QJsonObject header(const TicketDraft& draft, Use use)
{
    QJsonObject json;
    json.insert(QStringLiteral("employeeId"), draft.employeeId);
    json.insert(QStringLiteral("restaurantId"), draft.restaurantId);
    // The optional is tested before it is read, so a draft without a customer omits the key for
    // both uses.
    if (draft.customerId && (use == Use::creation || *draft.customerId != 0))
        json.insert(QStringLiteral("customerId"), *draft.customerId);
    json.insert(QStringLiteral("name"), draft.name);
    json.insert(QStringLiteral("paymentMethod"), kCash);
    json.insert(QStringLiteral("deliveryMethod"), draft.orderType);
    json.insert(QStringLiteral("comments"), draft.comments);
    json.insert(QStringLiteral("orderType"), draft.orderType);
    if (use == Use::creation)
        json.insert(QStringLiteral("items"), order_line_json::lines(draft.lines, lineUse(use)));
    return json;
}

QJsonObject addedItems(const QList<OrderItem>& items)
{
    return QJsonObject{{QStringLiteral("items"), order_line_json::lines(items, lineUse(Use::addition))}};
}

} // namespace ticket_request_json
