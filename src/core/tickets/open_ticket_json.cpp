/*
 * Builds the JSON bodies that create a ticket, update its header or add lines to it. Creation and
 * update share one header builder, with Use carrying their single difference, the customer rule.
 * Lines come from order_line_json, which is told whether they belong to a new ticket or an
 * existing one.
 */
#include "core/tickets/open_ticket_json.h"

#include "core/tickets/order_line_json.h"
#include "model/catalog/payment_method.h"

#include <QJsonArray>

namespace open_ticket_json {

namespace {

enum class Use { creation, update };

QJsonObject header(const OpenTicketHeader& header, Use use)
{
    QJsonObject json;
    json.insert(QStringLiteral("employeeId"), header.employeeId);
    json.insert(QStringLiteral("restaurantId"), header.restaurantId);
    // A customer id of 0 is sent on creation but left out of an update; with no customer the key
    // is absent from both.
    if (header.customerId && (use == Use::creation || *header.customerId != 0))
        json.insert(QStringLiteral("customerId"), *header.customerId);
    json.insert(QStringLiteral("name"), header.name);
    // Fixed, as OpenTicketHeader carries no payment method.
    json.insert(QStringLiteral("paymentMethod"), PaymentMethod::cash().name);
    json.insert(QStringLiteral("deliveryMethod"), header.deliveryMethod);
    json.insert(QStringLiteral("comments"), header.comments);
    json.insert(QStringLiteral("orderType"), header.deliveryMethod);
    return json;
}

} // namespace

QJsonObject creation(const OpenTicketHeader& openTicket, const QList<OrderItem>& lines)
{
    QJsonObject json = header(openTicket, Use::creation);
    json.insert(QStringLiteral("items"), order_line_json::lines(lines, order_line_json::LineUse::newTicket));
    return json;
}

QJsonObject update(const OpenTicketHeader& openTicket)
{
    return header(openTicket, Use::update);
}

QJsonObject addedItems(const QList<OrderItem>& lines)
{
    return {{QStringLiteral("items"), order_line_json::lines(lines, order_line_json::LineUse::addedToTicket)}};
}

} // namespace open_ticket_json
