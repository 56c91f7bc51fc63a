#include "features/tickets/split/domain/split_ticket_item.h"

money::Cents SplitTicketItem::totalCents() const
{
    money::Micros options = 0;
    for (const Modifier& group : modifiers) {
        for (const ModifierOption& option : group.options)
            options += money::toMicros(option.price);
    }
    const money::Micros unitPrice = money::toMicros(price);
    if (isSoldByUnit())
        return money::timesDecimal(unitPrice + options, money::toMicros(quantity));
    // A weighed line's price already is the amount of its weight.
    return money::microsToCents(unitPrice + options);
}
