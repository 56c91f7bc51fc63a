#pragma once

#include "features/printing/layouts/print_data/ticket_print_data.h"
#include "model/staff/restaurant.h"

#include <QByteArray>
#include <QDateTime>

// The customer documents of a ticket: the bill before payment, a sub-bill
// of a split payment, the receipt of a sale (which opens the cash drawer)
// and a reprinted receipt. `now` dates a sub-bill, and a receipt whose
// ticket has no closing time.
QByteArray buildReceiptTicket(const TicketPrintData& job, const Restaurant& restaurant, const QDateTime& now);
