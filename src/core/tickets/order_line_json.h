#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

struct OrderItem;

// What every request that carries order lines writes alike of a line.
namespace order_line_json {

// "quantity": the units of a line sold by the unit, else the weight it
// charges for, as the decimal it stands for.
QJsonValue quantity(const OrderItem& line);

// "modifiers": per chosen group its "modifierId" and "optionIds".
QJsonArray modifiers(const OrderItem& line);

// A line of a new open ticket: "articleId", "variantId" (a chosen variant
// other than the empty one), "quantity", "price", "saleFor", "modifiers"
// (only when options were chosen) and "comments" (only when there is one).
QJsonObject newTicketLine(const OrderItem& line);

} // namespace order_line_json
