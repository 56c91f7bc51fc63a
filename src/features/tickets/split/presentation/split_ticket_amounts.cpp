/*
 * Formats the editor's numbers through the shared money helpers, cleaning quantities first and
 * turning cents back into a decimal amount.
 */
#include "features/tickets/split/presentation/split_ticket_amounts.h"

#include "core/formats/money_format.h"

namespace split_amounts {

QString quantityText(double quantity)
{
    return shortestDecimalText(money::cleanDecimal(quantity));
}

QString amountText(money::Cents cents)
{
    return formatShortestMoney(money::fromCents(cents));
}

} // namespace split_amounts
