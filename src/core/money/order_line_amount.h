#pragma once

#include "core/money/cents.h"

#include <QList>

struct OrderItem;

// What an order line costs: the one rule that the order, the ticket
// requests, payment and printing share.
//
// A line sold by the unit ("UNIT") costs (price + its options) x quantity.
// Any other line is weighed: its price already is the amount of the weight
// taken, as the back office reads it, so it costs price + its options,
// whatever its unit count or weight. Each line is rounded to the cent once.
namespace order_amounts {

bool isSoldByUnit(const OrderItem& line);

// The weight a weighed line charges for and sends: the weight taken at the
// till, or the quantity to dispatch when the line carries no weight.
double weighedQuantity(const OrderItem& line);

// The sum of the prices of every chosen option in every chosen group.
money::Micros optionsMicros(const OrderItem& line);

// The price of one unit with its options.
money::Cents unitPriceWithOptionsCents(const OrderItem& line);

money::Cents lineCents(const OrderItem& line);

// The price of a weighed line: the price per kilo x the weight, rounded to
// the cent.
money::Cents weighedPriceCents(double pricePerKilo, double weight);

// The sum of the lines; 0 for none.
money::Cents orderTotalCents(const QList<OrderItem>& lines);

} // namespace order_amounts
