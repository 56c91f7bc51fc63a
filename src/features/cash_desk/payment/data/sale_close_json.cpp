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

QJsonObject addedItems(const QList<OrderItem>& items)
{
    return {{QStringLiteral("items"), order_line_json::lines(items, order_line_json::LineUse::addedToTicket)}};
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
    json.insert(QStringLiteral("items"), order_line_json::lines(sale.items, order_line_json::LineUse::newTicket));
    return json;
}

} // namespace sale_close_json
