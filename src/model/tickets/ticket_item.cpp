/*
 * Converts one ticket line from and to JSON. Reading reshapes the data: it joins the name and the
 * variant, keeps the quantity both rounded and exact, and lifts the category out of the nested
 * article.
 */
#include "model/tickets/ticket_item.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

#include <cmath>

TicketItem TicketItem::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    TicketItem t;
    t.id = r.requiredId(QStringLiteral("id"));
    t.ticketId = r.requiredInt(QStringLiteral("ticketId"));
    t.modifiers = r.listOr(QStringLiteral("modifiers"), &TicketItemModifier::fromJson);
    if (const auto name = r.optionalText(QStringLiteral("name"))) {
        const QString variant = r.textOr(QStringLiteral("variantName"));
        // "Taco" with variant "Large" becomes "Taco(Large)", without a space. A variant without a
        // name is dropped.
        t.name = variant.isEmpty() ? *name : *name + u'(' + variant + u')';
    }
    t.description = r.textOr(QStringLiteral("description"));
    t.price = r.numberOr(QStringLiteral("price"), 0);
    const QString basePrice = QStringLiteral("basePrice");
    // A line without basePrice must have a price, although the read of price above would accept
    // its absence as 0.
    t.basePrice = r.has(basePrice) ? r.requiredNumber(basePrice) : r.requiredNumber(QStringLiteral("price"));
    t.cost = r.numberOr(QStringLiteral("cost"), 0);
    const double quantity = r.numberOr(QStringLiteral("quantity"), 0);
    // 2.5 gives quantity 3 and weight 2.5.
    t.quantity = std::llround(quantity); // halves away from zero
    t.weight = quantity;
    t.saleFor = r.textOr(QStringLiteral("saleFor"));
    const JsonReader article(r.requiredObject(QStringLiteral("article")));
    t.categoryId = article.intOr(QStringLiteral("categoryId"), 0);
    t.comments = r.textOr(QStringLiteral("comments"));
    // Falls back to the exact quantity, not the rounded one.
    t.quantityToDispatch = r.numberOr(QStringLiteral("quantityToDispatch"), quantity);
    return t;
}

QJsonObject TicketItem::toJson() const
{
    return fieldsToJson(*this);
}
