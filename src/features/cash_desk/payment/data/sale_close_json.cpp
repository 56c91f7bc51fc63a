/*
 * Builds the JSON bodies that create a sale as an open ticket and close it, both from the same
 * UnclosedSale. The creation body carries the header and the lines but no payments, the close body
 * the payments but no lines, so a sale never saved needs both, creation first.
 */
#include "features/cash_desk/payment/data/sale_close_json.h"

#include "core/money/cents.h"
#include "core/tickets/open_ticket_json.h"

#include <QJsonArray>

namespace sale_close_json {

namespace {

// Only the amount and the method of a row are sent; its paid and edited marks are left out. No
// rows give an empty array.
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

QJsonObject closeBody(const UnclosedSale& sale)
{
    return {{QStringLiteral("employeeId"), sale.employeeId},
            {QStringLiteral("tpvId"), sale.tpvId},
            {QStringLiteral("payments"), payments(sale.payments)}};
}

QJsonObject createOpenBody(const UnclosedSale& sale)
{
    // A sale without a customer passes nullopt here, not a customer id of 0.
    const OpenTicketHeader header{.employeeId = sale.employeeId,
                                  .restaurantId = sale.restaurantId,
                                  .customerId = sale.customer ? std::optional<qint64>(sale.customer->id) : std::nullopt,
                                  .name = sale.name,
                                  .comments = sale.comment,
                                  .deliveryMethod = sale.deliveryMethod};
    return open_ticket_json::creation(header, sale.items);
}

} // namespace sale_close_json
