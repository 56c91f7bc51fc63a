#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

class BackOfficeData;
class SimRequest;

// What the ticket routes share when they make or change a ticket row.
// Refusals are thrown as ticket_lines::Refusal.
namespace ticket_rows {

// The table that holds the tickets, and the status of one still open.
inline const QString kTickets = QStringLiteral("tickets");
inline const QString kOpen = QStringLiteral("OPEN");

// The time stamp the back office writes in "createdAt" and "updatedAt".
QString now();

// The request's JSON object; refused with 400 when it has none.
QJsonObject bodyOrRefuse(const SimRequest& request);

// The employee of that id as a ticket names it; refused with 400 when there
// is none.
QJsonObject employeeRef(const BackOfficeData& data, const QJsonValue& id);

// The ticket of that id, refused with 404 when there is none and with 400
// when it is no longer open.
QJsonObject openTicketOrRefuse(const BackOfficeData& data, qint64 id);

// The customer of that id as a ticket keeps it; refused with 400 when there
// is none.
QJsonObject customerOrRefuse(const BackOfficeData& data, const QJsonValue& id);

// The body's "restaurantId"; refused with 400 when it names no restaurant.
qint64 restaurantOrRefuse(const BackOfficeData& data, const QJsonObject& body);

// Keeps a new open ticket of the restaurant with the given header, its next
// folios and the posted lines, then runs `finish` on its id. A refusal of a
// line or of `finish` removes the ticket again: a refused request keeps
// nothing. The new ticket's id.
qint64 keepNewTicket(BackOfficeData& data, qint64 restaurantId, QJsonObject header, const QJsonValue& postedLines,
                     const std::function<void(qint64)>& finish = {});

// The highest number of the key among the restaurant's tickets, plus one.
qint64 nextNumber(const BackOfficeData& data, const QString& key, qint64 restaurantId);

} // namespace ticket_rows
