#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class BackOfficeData;

// How the back office shows a shift and its cash flows. A stored shift
// holds employeeId and employeeClosedId; the view shows the employees,
// the shift's cash flows and the sales of the tickets closed during it.
namespace shift_views {

// The stored shift of that id, as the shift and cash-flow routes look it
// up; refused (ticket_lines::Refusal) with 404 when there is none.
QJsonObject shiftOrRefuse(const BackOfficeData& data, qint64 id);

// Shift and cash-flow times: whole seconds in UTC, "2026-12-16T09:30:00Z".
QString time(const QDateTime& at);

// The employee without PIN, accesses or anything else a shift does not need.
QJsonValue employee(const BackOfficeData& data, const QJsonValue& id);

QJsonArray cashFlows(const BackOfficeData& data, qint64 shiftId);

// Per payment method, in the order first met: the sum of the payments of
// the terminal's tickets closed from the shift's start to its end (or now).
QJsonArray payments(const BackOfficeData& data, const QJsonObject& shift);

QJsonObject shift(const BackOfficeData& data, const QJsonObject& row);

} // namespace shift_views
