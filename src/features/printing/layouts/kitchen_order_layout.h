#pragma once

#include "features/printing/layouts/print_data/kitchen_order_print_data.h"

#include <QByteArray>
#include <QDateTime>

// The kitchen order: the lines one printing group must prepare (or stop
// preparing) under the order number, dated `now`, the moment it is built.
QByteArray buildKitchenOrderTicket(const KitchenOrderPrintData& job, const QDateTime& now);
