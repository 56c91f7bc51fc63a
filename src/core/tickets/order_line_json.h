#pragma once

#include <QJsonArray>
#include <QJsonValue>

struct OrderItem;

// What every request that carries order lines writes alike of a line.
namespace order_line_json {

// "quantity": the units of a line sold by the unit, else the weight it
// charges for, as the decimal it stands for.
QJsonValue quantity(const OrderItem& line);

// "modifiers": per chosen group its "modifierId" and "optionIds".
QJsonArray modifiers(const OrderItem& line);

} // namespace order_line_json
