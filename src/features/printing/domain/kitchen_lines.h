#pragma once

#include "model/printing/printing_group.h"
#include "model/tickets/order_item.h"

#include <QList>

namespace KitchenLines {

// A line the kitchen has not seen yet: not sent, or cancelled since.
bool isPending(const OrderItem& line);

// The lines of the group's categories, in their order; only the pending
// ones unless all are asked for.
QList<OrderItem> forGroup(const PrintingGroup& group, const QList<OrderItem>& lines, bool allLines);

} // namespace KitchenLines
