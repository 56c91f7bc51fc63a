#pragma once

#include "model/tickets/order_item.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The header an open ticket is created or updated with, whoever writes it:
// an order saved from the sale screen or a sale charged at once.
struct OpenTicketHeader {
    qint64 employeeId = 0;
    qint64 restaurantId = 0;
    std::optional<qint64> customerId; // none: the ticket has no customer
    QString name;
    QString comments;
    QString deliveryMethod; // also sent as its "orderType"
};

// The bodies of the open-ticket requests. Lines are written by the one
// order-line writer.
namespace open_ticket_json {

// "employeeId", "restaurantId", "customerId" (whenever a customer is
// given), "name", "paymentMethod" ("Efectivo"), "deliveryMethod",
// "comments", "orderType" and "items" with every line.
QJsonObject creation(const OpenTicketHeader& header, const QList<OrderItem>& lines);

// The same header without its lines; "customerId" only when its id is not 0.
QJsonObject update(const OpenTicketHeader& header);

// {"items": the lines}, for adding lines to a ticket the back office holds.
QJsonObject addedItems(const QList<OrderItem>& lines);

} // namespace open_ticket_json
