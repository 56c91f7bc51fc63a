#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

struct OrderItem;

// What every request that carries order lines writes alike of a line.
namespace order_line_json {

// "quantity": the units of a line sold by the unit, else the weight it
// charges for, as the decimal it stands for.
QJsonValue quantity(const OrderItem& line);

// "modifiers": per chosen group its "modifierId" and "optionIds".
QJsonArray modifiers(const OrderItem& line);

// A line goes out either with a new open ticket or added to a ticket the
// back office holds; the two forms differ in small points.
enum class LineUse { newTicket, addedToTicket };

// One order line: "articleId", "variantId" (a chosen variant: with a new
// ticket one that is not the empty variant, when added one whose id is not
// 0), "quantity", "price", "saleFor", "modifiers" (only when options were
// chosen) and, with a new ticket only, "comments" (only when there is one).
QJsonObject line(const OrderItem& line, LineUse use);

// Every line, in order, in the given form.
QJsonArray lines(const QList<OrderItem>& lines, LineUse use);

} // namespace order_line_json
