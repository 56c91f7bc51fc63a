/*
 * Turns a ticket job into a JSON object, leaving the bill, the printer and each payment to write
 * themselves. The keys match those of fields(), except that printType is not written, so a new
 * field has to be added in both places if both should carry it.
 */
#include "features/printing/layouts/print_data/ticket_print_data.h"

#include "model/json/json_value.h"

#include <QJsonArray>

QJsonObject TicketPrintData::toJson() const
{
    // With no payments the key is still written, holding an empty array.
    QJsonArray payments;
    for (const Payment& payment : subBills)
        payments.append(payment.toModelJson());
    return QJsonObject{
        {QStringLiteral("ticketId"), ticketId},
        {QStringLiteral("folio"), folio},
        {QStringLiteral("tpvId"), toJsonValue(tpvId)},
        {QStringLiteral("billInfo"), billInfo.toJson()},
        {QStringLiteral("subBills"), payments},
        {QStringLiteral("ticketType"), enumName(ticketType)},
        {QStringLiteral("printer"), printer.toJson()},
        {QStringLiteral("employeeName"), employeeName},
        {QStringLiteral("closedAt"), toJsonValue(closedAt)},
        {QStringLiteral("tpvName"), tpvName},
    };
}
