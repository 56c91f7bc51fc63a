#pragma once

#include "model/tickets/order_item.h"

#include <QString>

class EscPosDocument;

// The block of one order line on a receipt, bill or sub-bill: its name and
// amount, how the amount comes about (units x unit price, or weight x price
// per kilo), its chosen options and its comments.
void formatOrderLine(const OrderItem& line, EscPosDocument& document);

// The line's name, with its chosen variant in brackets right after it.
QString orderLineName(const OrderItem& line);
