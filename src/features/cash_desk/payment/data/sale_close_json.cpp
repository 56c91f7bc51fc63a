#include "features/cash_desk/payment/data/sale_close_json.h"

#include "core/money/cents.h"
#include "core/tickets/order_line_json.h"
#include "model/catalog/payment_method.h"

#include <QJsonArray>

namespace sale_close_json {

namespace {

QJsonArray lines(const QList<OrderItem>& items, Use use)
{
    QJsonArray list;
    for (const OrderItem& item : items)
        list.append(line(item, use));
    return list;
}

QJsonArray payments(const QList<Payment>& rows)
{
    QJsonArray list;
    for (const Payment& row : rows) {
        list.append(QJsonObject{{QStringLiteral("amount"), money::cleanDecimal(row.amount)},
                                {QStringLiteral("paymentMethod"), row.paymentMethod}});
    }
    return list;
}

} // namespace

QJsonObject line(const OrderItem& item, Use use)
{
    QJsonObject json;
    json.insert(QStringLiteral("articleId"), item.id);
    if (item.variantSelected && item.variantSelected->id != 0)
        json.insert(QStringLiteral("variantId"), item.variantSelected->id);
    json.insert(QStringLiteral("quantity"), order_line_json::quantity(item));
    json.insert(QStringLiteral("price"), money::cleanDecimal(item.price));
    json.insert(QStringLiteral("saleFor"), item.saleFor);
    if (use == Use::creation || !item.modifiersSelected.isEmpty())
        json.insert(QStringLiteral("modifiers"), order_line_json::modifiers(item));
    return json;
}

QJsonObject addedItems(const QList<OrderItem>& items)
{
    return {{QStringLiteral("items"), lines(items, Use::addition)}};
}

QJsonObject closeBody(const SaleCloseRequest& request)
{
    return {{QStringLiteral("employeeId"), request.employeeId},
            {QStringLiteral("tpvId"), request.tpvId},
            {QStringLiteral("payments"), payments(request.payments)}};
}

QJsonObject createOpenBody(const SaleCloseRequest& request)
{
    const QString deliveryMethod = request.order.deliveryMethod.value_or(QString());
    QJsonObject json;
    json.insert(QStringLiteral("employeeId"), request.employeeId);
    json.insert(QStringLiteral("restaurantId"), request.restaurantId);
    if (request.customerId)
        json.insert(QStringLiteral("customerId"), *request.customerId);
    json.insert(QStringLiteral("name"), request.order.name.value_or(QString()));
    json.insert(QStringLiteral("paymentMethod"), PaymentMethod::cash().name);
    json.insert(QStringLiteral("deliveryMethod"), deliveryMethod);
    json.insert(QStringLiteral("comments"), request.order.comment.value_or(QString()));
    json.insert(QStringLiteral("orderType"), deliveryMethod);
    json.insert(QStringLiteral("items"), lines(request.lines, Use::creation));
    return json;
}

} // namespace sale_close_json
