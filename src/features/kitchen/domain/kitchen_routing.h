#pragma once

#include "model/printing/kitchen_device.h"
#include "model/tickets/order_item.h"

#include <QList>

// Which lines a kitchen screen is told about: those whose category belongs
// to one of its printing groups, in the caller's order.
namespace kitchen_routing {

// The lines of an order for the device: only those not yet sent, unless
// resendAll. Empty when the device has nothing to show.
QList<OrderItem> orderLinesFor(const KitchenDevice& device, const QList<OrderItem>& lines, bool resendAll);

// The cancelled lines for the device, one list per printing group that
// holds any of them, in the group order; a line in two groups is in both.
QList<QList<OrderItem>> cancelledLinesByGroup(const KitchenDevice& device, const QList<OrderItem>& lines);

} // namespace kitchen_routing
