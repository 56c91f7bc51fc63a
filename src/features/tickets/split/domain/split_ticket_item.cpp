#include "features/tickets/split/domain/split_ticket_item.h"

money::Cents SplitTicketItem::totalCents() const
{
    money::Micros options = 0;
    for (const Modifier& group : modifiers) {
        for (const ModifierOption& option : group.options)
            options += money::toMicros(option.price);
    }
    const money::Micros unitPrice = money::toMicros(price);
    const money::Micros amount = money::toMicros(quantity);
    if (isSoldByUnit())
        return money::timesDecimal(unitPrice + options, amount);
    return money::timesDecimal(unitPrice, amount, options);
}
