/*
 * Writes order lines as JSON for both new tickets and lines added to existing ones. LineUse is
 * passed from the list down to each line, where it decides whether the variant and the comments
 * are sent; the other keys do not depend on it.
 */
#include "core/tickets/order_line_json.h"

#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "model/tickets/order_item.h"

#include <QJsonObject>

namespace order_line_json {

QJsonValue quantity(const OrderItem& line)
{
    // Lines sold by unit send their quantity as it stands; the others send the weighed quantity,
    // passed through cleanDecimal() as the price is.
    if (order_amounts::isSoldByUnit(line))
        return line.quantity;
    return money::cleanDecimal(order_amounts::weighedQuantity(line));
}

QJsonArray modifiers(const OrderItem& line)
{
    QJsonArray groups;
    for (const Modifier& group : line.modifiersSelected) {
        // A group without options is still sent, with an empty array.
        QJsonArray optionIds;
        for (const ModifierOption& option : group.options)
            optionIds.append(option.id);
        groups.append(QJsonObject{{QStringLiteral("modifierId"), group.id}, {QStringLiteral("optionIds"), optionIds}});
    }
    return groups;
}

namespace {

bool sendsVariant(const OrderItem& line, LineUse use)
{
    // Must come first, since the tests below dereference the variant.
    if (!line.variantSelected)
        return false;
    // The tests differ: a new ticket asks the variant's isEmpty(), an added line only whether its
    // id is 0.
    return use == LineUse::newTicket ? !line.variantSelected->isEmpty() : line.variantSelected->id != 0;
}

} // namespace

QJsonObject line(const OrderItem& line, LineUse use)
{
    QJsonObject json;
    json.insert(QStringLiteral("articleId"), line.id);
    if (sendsVariant(line, use))
        json.insert(QStringLiteral("variantId"), line.variantSelected->id);
    json.insert(QStringLiteral("quantity"), quantity(line));
    json.insert(QStringLiteral("price"), money::cleanDecimal(line.price));
    json.insert(QStringLiteral("saleFor"), line.saleFor);
    if (!line.modifiersSelected.isEmpty())
        json.insert(QStringLiteral("modifiers"), modifiers(line));
    // Lines added to a saved ticket carry no comments: the back office
    // takes them only with the ticket's creation.
    if (use == LineUse::newTicket && !line.comments.isEmpty())
        json.insert(QStringLiteral("comments"), line.comments);
    return json;
}

// Keeps the order of the items; an empty list gives an empty array.
QJsonArray lines(const QList<OrderItem>& items, LineUse use)
{
    QJsonArray list;
    for (const OrderItem& item : items)
        list.append(line(item, use));
    return list;
}

} // namespace order_line_json
