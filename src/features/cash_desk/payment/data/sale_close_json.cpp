#include "features/cash_desk/payment/data/sale_close_json.h"

#include "core/money/cents.h"
#include "core/tickets/order_line_json.h"
#include "model/catalog/payment_method.h"

#include <QJsonArray>

namespace sale_close_json {

namespace {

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

QJsonObject addedLine(const OrderItem& item)
{
    QJsonObject json;
    json.insert(QStringLiteral("articleId"), item.id);
    if (item.variantSelected && item.variantSelected->id != 0)
        json.insert(QStringLiteral("variantId"), item.variantSelected->id);
    json.insert(QStringLiteral("quantity"), order_line_json::quantity(item));
    json.insert(QStringLiteral("price"), money::cleanDecimal(item.price));
    json.insert(QStringLiteral("saleFor"), item.saleFor);
    if (!item.modifiersSelected.isEmpty())
        json.insert(QStringLiteral("modifiers"), order_line_json::modifiers(item));
    return json;
}

QJsonObject addedItems(const QList<OrderItem>& items)
{
    QJsonArray list;
    for (const OrderItem& item : items)
        list.append(addedLine(item));
    return {{QStringLiteral("items"), list}};
}

QJsonObject closeBody(const UnclosedSale& sale)
{
    return {{QStringLiteral("employeeId"), sale.employeeId},
            {QStringLiteral("tpvId"), sale.tpvId},
            {QStringLiteral("payments"), payments(sale.payments)}};
}

QJsonObject createOpenBody(const UnclosedSale& sale)
{
    QJsonObject json;
    json.insert(QStringLiteral("employeeId"), sale.employeeId);
    json.insert(QStringLiteral("restaurantId"), sale.restaurantId);
    if (sale.customer)
        json.insert(QStringLiteral("customerId"), sale.customer->id);
    json.insert(QStringLiteral("name"), sale.name);
    json.insert(QStringLiteral("paymentMethod"), PaymentMethod::cash().name);
    json.insert(QStringLiteral("deliveryMethod"), sale.deliveryMethod);
    json.insert(QStringLiteral("comments"), sale.comment);
    json.insert(QStringLiteral("orderType"), sale.deliveryMethod);
    QJsonArray items;
    for (const OrderItem& item : sale.items)
        items.append(order_line_json::newTicketLine(item));
    json.insert(QStringLiteral("items"), items);
    return json;
}

} // namespace sale_close_json
