#pragma once

#include "core/money/cents.h"
#include "model/tickets/order_item.h"
#include "model/tickets/receipt.h"

#include <QList>

// What a receipt's lines and payments come to, in cents. A line costs what
// the order charged for it: (price + options) x quantity by the unit, its
// price plus the options when weighed (the price is the weight's amount).
namespace receipt_amounts {

// The receipt's lines as order lines (all of them already sent).
QList<OrderItem> orderLines(const Receipt& receipt);

money::Cents lineCents(const TicketItem& line);

// The sum of its lines; 0 without lines.
money::Cents linesTotalCents(const Receipt& receipt);

// What was paid: the sum of the payments, or the lines' sum when the
// receipt carries no payments.
money::Cents paidTotalCents(const Receipt& receipt);

} // namespace receipt_amounts
