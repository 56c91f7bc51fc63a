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

} // namespace order_line_json
