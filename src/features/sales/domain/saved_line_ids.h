#pragma once

#include "model/tickets/order_item.h"
#include "model/tickets/ticket.h"

#include <QList>

// The order's lines with the ids of the items of the ticket they were saved
// into. A sent line keeps its id. Each unsent line takes the id of the
// first item not yet taken that holds the same line as the back office
// stores it: the name with its variant, the sale unit, the quantity (or
// the weight), the price, the comment and the chosen options, group by
// group. A line that no item holds gets the id 0: no id is known for it.
// Items come in any order and any number.
QList<OrderItem> linesWithSavedIds(const QList<OrderItem>& lines, const Ticket& saved);
