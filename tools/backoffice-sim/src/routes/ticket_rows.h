#pragma once

#include <QJsonObject>
#include <QString>

class BackOfficeData;
class SimRequest;

// What the ticket routes share when they make or change a ticket row.
// Refusals are thrown as ticket_lines::Refusal.
namespace ticket_rows {

// The time stamp the back office writes in "createdAt" and "updatedAt".
QString now();

// The request's JSON object; refused with 400 when it has none.
QJsonObject bodyOrRefuse(const SimRequest& request);

// The employee of that id as a ticket names it; refused with 400 when there
// is none.
QJsonObject employeeRef(const BackOfficeData& data, const QJsonValue& id);

// The highest number of the key among the restaurant's tickets, plus one.
qint64 nextNumber(const BackOfficeData& data, const QString& key, qint64 restaurantId);

} // namespace ticket_rows
