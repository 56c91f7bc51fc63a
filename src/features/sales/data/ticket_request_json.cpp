#include "features/sales/data/ticket_request_json.h"

#include "core/money/cents.h"
#include "core/tickets/order_line_json.h"

#include <QJsonArray>

namespace ticket_request_json {

namespace {

const QString kCash = QStringLiteral("Efectivo");

bool sendsVariant(const OrderItem& line, Use use)
{
    if (!line.variantSelected)
        return false;
    return use == Use::creation ? !line.variantSelected->isEmpty() : line.variantSelected->id != 0;
}

QJsonArray lines(const QList<OrderItem>& items, Use use)
{
    QJsonArray list;
    for (const OrderItem& item : items)
        list.append(line(item, use));
    return list;
}

} // namespace

QJsonObject line(const OrderItem& item, Use use)
{
    QJsonObject json;
    json.insert(QStringLiteral("articleId"), item.id);
    if (sendsVariant(item, use))
        json.insert(QStringLiteral("variantId"), item.variantSelected->id);
    json.insert(QStringLiteral("quantity"), order_line_json::quantity(item));
    json.insert(QStringLiteral("price"), money::cleanDecimal(item.price));
    json.insert(QStringLiteral("saleFor"), item.saleFor);
    if (!item.modifiersSelected.isEmpty())
        json.insert(QStringLiteral("modifiers"), order_line_json::modifiers(item));
    // Lines added to a saved ticket carry no comments: the back office
    // takes them only with the ticket's creation.
    if (use == Use::creation && !item.comments.isEmpty())
        json.insert(QStringLiteral("comments"), item.comments);
    return json;
}

QJsonObject header(const TicketDraft& draft, Use use)
{
    QJsonObject json;
    json.insert(QStringLiteral("employeeId"), draft.employeeId);
    json.insert(QStringLiteral("restaurantId"), draft.restaurantId);
    if (draft.customerId && (use == Use::creation || *draft.customerId != 0))
        json.insert(QStringLiteral("customerId"), *draft.customerId);
    json.insert(QStringLiteral("name"), draft.name);
    json.insert(QStringLiteral("paymentMethod"), kCash);
    json.insert(QStringLiteral("deliveryMethod"), draft.orderType);
    json.insert(QStringLiteral("comments"), draft.comments);
    json.insert(QStringLiteral("orderType"), draft.orderType);
    if (use == Use::creation)
        json.insert(QStringLiteral("items"), lines(draft.lines, use));
    return json;
}

QJsonObject addedItems(const QList<OrderItem>& items)
{
    return QJsonObject{{QStringLiteral("items"), lines(items, Use::addition)}};
}

} // namespace ticket_request_json
