#pragma once

#include "core/money/cents.h"
#include "model/cash/shift_closing_amount.h"
#include "model/cash/shift_payment_total.h"

#include <QList>

// The difference of each declared amount of a cash closing, in its order,
// for the screen and the paper alike: a cash amount against the drawer's
// expected cash, any other against every sale of its method (the back office
// may send a method in more than one entry). What a method should hold is
// taken once, by its first declared amount, so that the differences add up to
// the total difference.
namespace closing_differences {

QList<money::Cents> of(const QList<ShiftClosingAmount>& declared, const QList<ShiftPaymentTotal>& sales,
                       money::Cents expectedCash);

} // namespace closing_differences
