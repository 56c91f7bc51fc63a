#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

class BackOfficeData;

// Closed tickets as the back office keeps them, for tests that need
// receipts without going through a sale.
namespace closed_tickets {

// A line sold by the unit, with one option of that price when given.
QJsonObject unitLine(qint64 id, const QString& name, const QString& price, int quantity,
                     const QString& option = {}, const QString& optionPrice = {});
// A weighed line: the price per kilo and the weight as the quantity.
QJsonObject weighedLine(qint64 id, const QString& name, const QString& pricePerKilo, const QString& weight);
QJsonObject payment(qint64 id, const QString& method, const QString& amount);

struct Sample {
    qint64 folio = 1; // the closing number, "folio2"
    std::optional<qint64> tpvId = 1;
    QDateTime closedAt; // UTC
    QJsonArray items;
    QJsonArray payments;
    QJsonObject customer; // none when empty
    QString deliveryMethod = QStringLiteral("Comer aquí");
    QString comments;
};

// The ticket as a row of the back office's "tickets" table.
QJsonObject row(qint64 restaurantId, const Sample& sample);

// Adds the closed ticket to the back office; its id.
qint64 add(BackOfficeData& data, qint64 restaurantId, const Sample& sample);

} // namespace closed_tickets
