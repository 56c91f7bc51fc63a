#pragma once

#include "model/tickets/order_item.h"

#include <cstdint>

// The amount of one order line in cents, the one rule for what is charged,
// shown, sent and printed:
// - a line sold by the unit: (price + the prices of its chosen options) x quantity;
// - a weighed line: the price per kilo (basePrice) x the weight, rounded to
//   the cent, plus the options, so the weight, the price per kilo and the
//   amount printed on a receipt agree;
// - any other line: price + options, once.
namespace OrderLineAmount {

inline const QString unitSale = QStringLiteral("UNIT");
inline const QString weightSale = QStringLiteral("WEIGHT");

bool isSoldByUnit(const OrderItem& line);
bool isWeighed(const OrderItem& line);

// The weight a weighed line is charged for: its weight, or its quantity to
// dispatch when it has none.
double weightOf(const OrderItem& line);

std::int64_t optionsCents(const OrderItem& line);
std::int64_t cents(const OrderItem& line);

} // namespace OrderLineAmount
