#pragma once

#include "model/tickets/order_item.h"

namespace SampleLines {

// A new order line of `quantity` units of article `id`, sold by the unit at
// `price` each, as the catalogue puts it on the order.
OrderItem unitLine(qint64 id, const QString& name, double price, qint64 quantity = 1, const Category& category = {});

} // namespace SampleLines
