#pragma once

#include "features/sales/domain/ticket_draft.h"

#include <QJsonObject>

// The bodies of the ticket requests. Prices and weights travel as the
// decimals they stand for, never with binary noise.
namespace ticket_request_json {

// A line goes out in one of two requests, which differ in small points.
enum class Use { creation, addition };

// One order line: "articleId", "variantId" (a chosen variant: on creation
// one that is not the empty variant, on addition one whose id is not 0),
// "quantity" (units for a line sold by the unit, else the weight), "price",
// "saleFor", "modifiers" (when options were chosen: per group "modifierId"
// and "optionIds") and, on creation only, "comments" (when there is one).
QJsonObject line(const OrderItem& line, Use use);

// The ticket header: "employeeId", "restaurantId", "customerId" (on
// creation whenever a customer is given, on an update only when its id is
// not 0), "name", "paymentMethod" ("Efectivo"), "deliveryMethod",
// "comments", "orderType", and on creation "items" with every line.
QJsonObject header(const TicketDraft& draft, Use use);

// {"items": the lines}, for adding lines to a ticket.
QJsonObject addedItems(const QList<OrderItem>& lines);

} // namespace ticket_request_json
