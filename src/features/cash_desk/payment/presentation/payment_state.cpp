/*
 * Answers whether the bill is settled and what change is due, adding up whole cents so that
 * rounding of doubles can't upset the comparisons.
 */
#include "features/cash_desk/payment/presentation/payment_state.h"

bool PaymentState::allRowsPaid() const
{
    return std::all_of(payments.begin(), payments.end(), [](const Payment& row) { return row.isPaid; });
}

bool PaymentState::coversTotal() const
{
    money::Cents paid = 0;
    for (const Payment& row : payments) {
        if (row.isPaid)
            paid += money::toCents(row.amount);
    }
    // A bill without rows passes allRowsPaid(), so paid > 0 is what rejects it.
    return allRowsPaid() && paid > 0 && paid == totalCents() && remainingCents() == 0;
}

money::Cents PaymentState::changeCents() const
{
    money::Cents change = 0;
    for (const Payment& row : payments) {
        // Limited row by row: 200 received for 150 and 50 for 80 give 50 in change, not 20.
        if (row.isPaid && row.cashReceived > 0)
            change += std::max<money::Cents>(0, money::toCents(row.cashReceived) - money::toCents(row.amount));
    }
    return change;
}
