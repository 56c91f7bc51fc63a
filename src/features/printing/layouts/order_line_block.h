#pragma once

#include "model/tickets/order_item.h"

#include <QString>

class EscPosDocument;

// The block of one order line on a receipt, bill or sub-bill: its name and
// amount, its units and unit price (a weighed line: its weight and its price,
// which is the weight's amount), its chosen options and its comments.
void formatOrderLine(const OrderItem& line, EscPosDocument& document);

// The line's name, with its chosen variant in brackets right after it.
QString orderLineName(const OrderItem& line);
