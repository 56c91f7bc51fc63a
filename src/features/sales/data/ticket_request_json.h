#pragma once

#include "features/sales/domain/ticket_draft.h"

#include <QJsonObject>

// The bodies of the ticket requests. Prices and weights travel as the
// decimals they stand for, never with binary noise.
namespace ticket_request_json {

// A ticket is created with its lines or updated without them; its lines
// are written by the one order-line writer (core/tickets/order_line_json).
enum class Use { creation, addition };

// The ticket header: "employeeId", "restaurantId", "customerId" (on
// creation whenever a customer is given, on an update only when its id is
// not 0), "name", "paymentMethod" ("Efectivo"), "deliveryMethod",
// "comments", "orderType", and on creation "items" with every line.
QJsonObject header(const TicketDraft& draft, Use use);

// {"items": the lines}, for adding lines to a ticket.
QJsonObject addedItems(const QList<OrderItem>& lines);

} // namespace ticket_request_json
