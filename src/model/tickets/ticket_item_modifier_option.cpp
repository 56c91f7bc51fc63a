/*
 * Reads one chosen option from JSON and writes it through the header's field list.
 */
#include "model/tickets/ticket_item_modifier_option.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

TicketItemModifierOption TicketItemModifierOption::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    TicketItemModifierOption o;
    // The name is required, while a missing price or cost counts as 0.
    o.name = r.requiredText(QStringLiteral("name"));
    o.price = r.numberOr(QStringLiteral("price"), 0);
    o.cost = r.numberOr(QStringLiteral("cost"), 0);
    return o;
}

QJsonObject TicketItemModifierOption::toJson() const
{
    return fieldsToJson(*this);
}
