/*
 * Reads a modifier group and its chosen options from JSON, and writes it through the header's
 * field list.
 */
#include "model/tickets/ticket_item_modifier.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

TicketItemModifier TicketItemModifier::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    TicketItemModifier m;
    m.id = r.requiredId(QStringLiteral("id"));
    m.modifierId = r.requiredInt(QStringLiteral("modifierId"));
    m.name = r.textOr(QStringLiteral("name"));
    // Each element goes through the option's own reader, which insists on a name.
    m.options = r.listOr(QStringLiteral("options"), &TicketItemModifierOption::fromJson);
    return m;
}

QJsonObject TicketItemModifier::toJson() const
{
    return fieldsToJson(*this);
}
