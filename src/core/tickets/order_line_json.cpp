#include "core/tickets/order_line_json.h"

#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "model/tickets/order_item.h"

#include <QJsonObject>

namespace order_line_json {

QJsonValue quantity(const OrderItem& line)
{
    if (order_amounts::isSoldByUnit(line))
        return line.quantity;
    return money::cleanDecimal(order_amounts::weighedQuantity(line));
}

QJsonArray modifiers(const OrderItem& line)
{
    QJsonArray groups;
    for (const Modifier& group : line.modifiersSelected) {
        QJsonArray optionIds;
        for (const ModifierOption& option : group.options)
            optionIds.append(option.id);
        groups.append(QJsonObject{{QStringLiteral("modifierId"), group.id}, {QStringLiteral("optionIds"), optionIds}});
    }
    return groups;
}

QJsonObject newTicketLine(const OrderItem& line)
{
    QJsonObject json;
    json.insert(QStringLiteral("articleId"), line.id);
    if (line.variantSelected && !line.variantSelected->isEmpty())
        json.insert(QStringLiteral("variantId"), line.variantSelected->id);
    json.insert(QStringLiteral("quantity"), quantity(line));
    json.insert(QStringLiteral("price"), money::cleanDecimal(line.price));
    json.insert(QStringLiteral("saleFor"), line.saleFor);
    if (!line.modifiersSelected.isEmpty())
        json.insert(QStringLiteral("modifiers"), modifiers(line));
    if (!line.comments.isEmpty())
        json.insert(QStringLiteral("comments"), line.comments);
    return json;
}

} // namespace order_line_json
