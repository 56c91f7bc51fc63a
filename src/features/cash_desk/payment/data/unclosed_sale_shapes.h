#pragma once

#include "features/cash_desk/payment/domain/payment_repository.h"

// How a sale being closed is shaped at each end of its road: the record a
// close request starts, the receipt told by the sale alone, and the payments
// kept for the shift.

// The sale a request starts: nothing sent yet. A sale never saved is named as
// the sale screen names a ticket, so that its ticket never stands nameless on
// the back office.
UnclosedSale saleFromRequest(const SaleCloseRequest& request);

// The closed ticket as far as the sale tells it, for a sale the back office
// closed but could not be read back.
Receipt receiptFromSale(const UnclosedSale& sale, qint64 ticketId);

// The kept form of the rows: paid, not edited.
QList<Payment> keptPayments(const QList<Payment>& rows, qint64 ticketId);
