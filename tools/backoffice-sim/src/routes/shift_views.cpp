/*
 * Turns stored shift rows into the JSON that the shift routes answer with. The view is put
 * together on each call: employees are looked up by id, cash flows are picked by shift id, and
 * sales are summed from the tickets closed on the shift's terminal within its time span. Nothing
 * is written to the store, so an open shift's payments grow from one call to the next as tickets
 * are closed.
 */
#include "routes/shift_views.h"

#include "back_office_data.h"
#include "routes/money.h"
#include "routes/refusing.h"

#include <QList>
#include <QPair>

namespace shift_views {

namespace {

// Gives nothing for a value that is not a string or not an ISO date. The null endTime of an open
// shift comes out this way, which closedDuring reads as no end yet.
std::optional<QDateTime> parsed(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QDateTime at = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return at.isValid() ? std::optional<QDateTime>(at.toUTC()) : std::nullopt;
}

bool closedDuring(const QJsonObject& ticket, const QJsonObject& shift)
{
    // The two fallbacks differ on purpose of the comparison: a ticket without a terminal reads as
    // -1 and a shift without one as 0, so they do not match each other.
    if (ticket.value(QStringLiteral("status")).toString() != QStringLiteral("CLOSED")
        || ticket.value(QStringLiteral("tpvId")).toInteger(-1) != shift.value(QStringLiteral("tpvId")).toInteger())
        return false;
    const auto closedAt = parsed(ticket.value(QStringLiteral("closedAt")));
    const auto start = parsed(shift.value(QStringLiteral("startTime")));
    if (!closedAt || !start || *closedAt < *start)
        return false;
    // Shift times keep whole seconds; a ticket closed within the closing
    // second still belongs to the shift.
    const auto end = parsed(shift.value(QStringLiteral("endTime")));
    // With an end of 10:00:05, a ticket closed at 10:00:05.700 is cut to 10:00:05.000 and counts,
    // while one closed at 10:00:06.000 does not. Without an end, whatever was closed since the
    // start counts.
    return !end || closedAt->addMSecs(-closedAt->time().msec()) <= *end;
}

} // namespace

QJsonObject shiftOrRefuse(const BackOfficeData& data, qint64 id)
{
    return rowOrRefuse(data, QStringLiteral("shifts"), id, {404, QStringLiteral("Turno no encontrado")});
}

QString time(const QDateTime& at)
{
    // The Z is literal text, so the conversion to UTC has to come first or a local time would be
    // labelled as UTC. Milliseconds are cut, not rounded.
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

// Gives null for an id that finds no row, as with the null employeeClosedId of an open shift. The
// fields are picked one by one so that a new employee column does not show up here unasked.
QJsonValue employee(const BackOfficeData& data, const QJsonValue& id)
{
    const auto row = data.find(QStringLiteral("employees"), id.toInteger(-1));
    if (!row)
        return QJsonValue(QJsonValue::Null);
    return QJsonObject{{QStringLiteral("id"), row->value(QStringLiteral("id"))},
                       {QStringLiteral("name"), row->value(QStringLiteral("name"))},
                       {QStringLiteral("email"), row->value(QStringLiteral("email")).toString()},
                       {QStringLiteral("phone"), row->value(QStringLiteral("phoneNumber")).toString()},
                       {QStringLiteral("roleId"), row->value(QStringLiteral("roleId")).toInteger()}};
}

QJsonArray cashFlows(const BackOfficeData& data, qint64 shiftId)
{
    QJsonArray flows;
    for (const QJsonValue& flow : data.rows(QStringLiteral("cashFlows"))) {
        if (flow.toObject().value(QStringLiteral("shiftId")).toInteger(-1) == shiftId)
            flows.append(flow);
    }
    return flows;
}

QJsonArray payments(const BackOfficeData& data, const QJsonObject& shift)
{
    // A list with a linear search, since a map would lose the order in which the methods were met.
    // Sums are whole cents, so adding many payments brings no rounding error: cash 10.00, card
    // 5.00 and cash 2.50 give cash 1250, then card 500.
    QList<QPair<QString, qint64>> sums;
    for (const QJsonValue& value : data.rows(QStringLiteral("tickets"))) {
        const QJsonObject ticket = value.toObject();
        if (!closedDuring(ticket, shift))
            continue;
        for (const QJsonValue& payment : ticket.value(QStringLiteral("payments")).toArray()) {
            const QString method = payment.toObject().value(QStringLiteral("paymentMethod")).toString();
            // An amount that cannot be read adds nothing, but its method still appears in the
            // totals.
            const qint64 cents = money::centsOf(payment.toObject().value(QStringLiteral("amount"))).value_or(0);
            auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& sum) { return sum.first == method; });
            if (it == sums.end())
                sums.append({method, cents});
            else
                it->second += cents;
        }
    }
    QJsonArray totals;
    for (const auto& [method, cents] : sums) {
        totals.append(QJsonObject{{QStringLiteral("_sum"), QJsonObject{{QStringLiteral("amount"), money::text(cents)}}},
                                  {QStringLiteral("paymentMethod"), method}});
    }
    return totals;
}

QJsonObject shift(const BackOfficeData& data, const QJsonObject& row)
{
    // Works on a copy. The ids are removed from the view but are still read from the row below.
    QJsonObject view = row;
    view.remove(QStringLiteral("employeeId"));
    view.remove(QStringLiteral("employeeClosedId"));
    view.insert(QStringLiteral("employee"), employee(data, row.value(QStringLiteral("employeeId"))));
    view.insert(QStringLiteral("employeeClosed"), employee(data, row.value(QStringLiteral("employeeClosedId"))));
    view.insert(QStringLiteral("cashFlows"), cashFlows(data, row.value(QStringLiteral("id")).toInteger()));
    view.insert(QStringLiteral("payments"), payments(data, row));
    return view;
}

} // namespace shift_views
