/*
 * Builds closed tickets as JSON and inserts them straight into the back office's data. Lines and
 * payments are made first and gathered in a Sample, which row() turns into a table row and add()
 * stores. Prices and quantities are text throughout.
 */
#include "support/closed_ticket_samples.h"

#include "back_office_data.h"

namespace closed_tickets {

QJsonObject unitLine(qint64 id, const QString& name, const QString& price, int quantity, const QString& option,
                     const QString& optionPrice)
{
    QJsonArray modifiers;
    // Without an option name the modifiers stay an empty array and the option's price is not used.
    if (!option.isEmpty()) {
        modifiers.append(QJsonObject{
            {"id", id * 10},
            {"modifierId", 1},
            {"name", "Extras"},
            {"options", QJsonArray{QJsonObject{{"name", option}, {"price", optionPrice}, {"cost", "0.00"}}}}});
    }
    // The price is for one unit, without the option: 2 pieces at "50.00" still say "50.00".
    return {{"id", id},          {"ticketId", 0},         {"articleId", 15},       {"name", name},
            {"description", ""}, {"price", price},        {"basePrice", price},
            {"cost", "0.00"},    {"quantity", QString::number(quantity)},
            {"saleFor", "UNIT"}, {"article", QJsonObject{{"id", 15}, {"categoryId", 3}}},
            {"comments", ""},    {"modifiers", modifiers}};
}

QJsonObject weighedLine(qint64 id, const QString& name, const QString& price, const QString& weight)
{
    return {{"id", id},          {"ticketId", 0},           {"articleId", 20},         {"name", name},
            {"description", ""}, {"price", price},          {"basePrice", price},
            {"cost", "0.00"},    {"quantity", weight},      {"saleFor", "WEIGHT"},
            {"article", QJsonObject{{"id", 20}, {"categoryId", 2}}},
            {"comments", ""},    {"modifiers", QJsonArray()}};
}

QJsonObject payment(qint64 id, const QString& method, const QString& amount)
{
    // The cash received equals the amount, whatever the method, so there is no change to give.
    return {{"id", id}, {"ticketId", 0}, {"amount", amount}, {"cashReceived", amount}, {"paymentMethod", method}};
}

QJsonObject row(qint64 restaurantId, const Sample& sample)
{
    // One UTC text serves as the created, updated and closed time.
    const QString closed = sample.closedAt.toUTC().toString(Qt::ISODateWithMs);
    // The three folios differ, so reading the wrong one gives another number: folio 5 writes 105,
    // 5 and 205.
    QJsonObject ticket{{"folio", sample.folio + 100},
                       {"folio2", sample.folio},
                       {"folio3", sample.folio + 200},
                       {"restaurantId", restaurantId},
                       {"name", QStringLiteral("Mesa %1").arg(sample.folio)},
                       {"deliveryMethod", sample.deliveryMethod},
                       {"paymentMethod", "Efectivo"},
                       {"comments", sample.comments},
                       {"orderType", sample.deliveryMethod},
                       {"status", "CLOSED"},
                       {"employee", QJsonObject{{"id", 3}, {"name", "Lucía Hernández"}}},
                       {"createdAt", closed},
                       {"updatedAt", closed},
                       {"closedAt", closed},
                       {"items", sample.items},
                       {"payments", sample.payments}};
    // Without a tpvId the key is still written, as null, while an empty customer leaves its key
    // out.
    ticket.insert("tpvId", sample.tpvId ? QJsonValue(*sample.tpvId) : QJsonValue());
    if (!sample.customer.isEmpty())
        ticket.insert("customer", sample.customer);
    return ticket;
}

qint64 add(BackOfficeData& data, qint64 restaurantId, const Sample& sample)
{
    // The id is read from the row that the insert returns, because row() sets none.
    return data.insert(QStringLiteral("tickets"), row(restaurantId, sample)).value("id").toInteger();
}

} // namespace closed_tickets
