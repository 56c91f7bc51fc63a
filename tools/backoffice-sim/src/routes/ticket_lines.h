#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

class BackOfficeData;

// What the back office makes of the lines a terminal posts, and the sums it
// shows of a ticket.
namespace ticket_lines {

// The key of a ticket's lines.
inline const QString kItems = QStringLiteral("items");

// A request the back office refuses; the route answers with it.
struct Refusal {
    int status;
    QString text;
};

// A quantity or price sent as a number or as a numeric text, in millionths;
// none for anything else.
std::optional<qint64> decimalMicros(const QJsonValue& value);

// One past the highest id among every ticket's lines, and among every
// line's modifier groups: the ids of the next line and group kept.
qint64 nextLineId(const BackOfficeData& data);
qint64 nextModifierId(const BackOfficeData& data);

// The lines to store for the posted "items" of a ticket of that restaurant:
// named after their article and variant, priced as posted, with their
// options spelled out, numbered after every line the back office holds.
// Throws Refusal for anything that names no article, variant or option.
QJsonArray fromPosted(const BackOfficeData& data, const QJsonValue& posted, qint64 ticketId, qint64 restaurantId);

// A stored line's amount in cents, rounded half away from zero once: (price
// + options) x quantity for a line sold by the unit, else price + options
// (a weighed line's price is the amount of its weight).
qint64 lineCents(const QJsonObject& line);

// The ticket as the back office shows it: each line with its "total", and
// the ticket's "total", both as "123.45".
QJsonObject withTotals(const QJsonObject& ticket);

} // namespace ticket_lines
