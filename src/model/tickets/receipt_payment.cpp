/*
 * Reads one payment of a receipt; id, ticket and method are required, while a missing amount or
 * cash received becomes 0.
 */
#include "model/tickets/receipt_payment.h"

#include "model/json/json_reader.h"

ReceiptPayment ReceiptPayment::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    ReceiptPayment p;
    p.id = r.requiredId(QStringLiteral("id"));
    p.ticketId = r.requiredInt(QStringLiteral("ticketId"));
    p.amount = r.amountOr(QStringLiteral("amount"), 0);
    p.cashReceived = r.amountOr(QStringLiteral("cashReceived"), 0);
    p.paymentMethod = r.requiredText(QStringLiteral("paymentMethod"));
    return p;
}
