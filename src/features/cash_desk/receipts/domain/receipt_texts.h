#pragma once

#include "model/tickets/receipt.h"

#include <QString>

// How the receipts screen writes a receipt.
namespace receipt_texts {

// "#" + the terminal id (0 without one) + "-" + the folio with at least four
// digits: #3-0007, #0-12345.
QString folio(const Receipt& receipt);

// The receipt's day in the list ("Martes, 15 diciembre 2026"), or the empty
// text when it carries no closing time.
QString dayKey(const Receipt& receipt);

// The closing time as "hh:mm a"; empty without one.
QString closingHour(const Receipt& receipt);

// "2 x $35.0" by the unit, "0.25 x $30.0" for a weighed line.
QString lineQuantity(const TicketItem& line);

} // namespace receipt_texts
