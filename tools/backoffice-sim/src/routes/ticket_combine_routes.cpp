/*
 * Moves the lines of several open tickets into one open ticket of the same restaurant. A first
 * pass looks up the tickets and refuses bad ids, repeats and foreign tickets without writing; a
 * second pass gathers the lines, empties the source tickets and marks them COMBINED. The
 * destination is written last, with its own lines followed by the moved ones.
 */
#include "back_office_data.h"
#include "routes/refusing.h"
#include "routes/route_groups.h"
#include "routes/ticket_lines.h"
#include "routes/ticket_rows.h"
#include "sim_router.h"

#include <QDateTime>

namespace {

using ticket_lines::Refusal;

using ticket_rows::kTickets;
// What a ticket whose lines went into another one becomes.
const QString kCombined = QStringLiteral("COMBINED");

QJsonObject openTicket(const BackOfficeData& data, const QJsonValue& id)
{
    // An id that is not a number names no ticket.
    return ticket_rows::openTicketOrRefuse(data, id.isDouble() ? id.toInteger(-1) : -1);
}

// Every line of the moved tickets goes, as it is, to the end of the
// destination's lines: nothing is merged, so no quantity changes. The moved
// tickets leave the open list. Everything is checked before anything changes.
SimResponse combine(BackOfficeData& data, const SimRequest& request)
{
    // The body is optional, so its presence has to be tested before its fields are.
    const auto body = request.jsonObject();
    if (!body || !body->value(QStringLiteral("ticketsIds")).isArray()
        || !body->value(QStringLiteral("ticketIdDestination")).isDouble())
        throw Refusal{400, QStringLiteral("Los campos ticketsIds y ticketIdDestination son requeridos")};
    const QJsonArray ids = body->value(QStringLiteral("ticketsIds")).toArray();
    if (ids.isEmpty())
        throw Refusal{400, QStringLiteral("No hay tickets que mover")};
    const QJsonObject destination = openTicket(data, body->value(QStringLiteral("ticketIdDestination")));
    const qint64 destinationId = destination.value(QStringLiteral("id")).toInteger();
    const QJsonValue restaurant = destination.value(QStringLiteral("restaurantId"));

    // Holds copies of the rows as they were during the checks. The second loop takes the lines
    // from these copies, so emptying a stored ticket does not lose them.
    QList<QJsonObject> moved;
    for (const QJsonValue& id : ids) {
        const QJsonObject ticket = openTicket(data, id);
        const qint64 ticketId = ticket.value(QStringLiteral("id")).toInteger();
        // Were the destination among the sources, it would receive its own lines twice and end up
        // marked COMBINED.
        if (ticketId == destinationId)
            throw Refusal{400, QStringLiteral("Un ticket no se puede mover a sí mismo")};
        if (ticket.value(QStringLiteral("restaurantId")) != restaurant)
            throw Refusal{400, QStringLiteral("Los tickets son de otro restaurante")};
        // A repeated id would append the same lines again: ids 7 and 7 with three lines would add
        // six, with line ids doubled.
        for (const QJsonObject& earlier : std::as_const(moved)) {
            if (earlier.value(QStringLiteral("id")).toInteger() == ticketId)
                throw Refusal{400, QStringLiteral("Ticket repetido")};
        }
        moved.append(ticket);
    }

    // One time for the whole operation, so sources and destination carry the same updatedAt.
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    // The order follows ticketsIds: a destination with two lines, then sources with three and one,
    // ends with six.
    QJsonArray lines = destination.value(QStringLiteral("items")).toArray();
    for (const QJsonObject& ticket : std::as_const(moved)) {
        for (const QJsonValue& value : ticket.value(QStringLiteral("items")).toArray()) {
            QJsonObject line = value.toObject();
            // Only the owner changes. The line can keep its id because nextLineId numbers lines
            // across the stored tickets, not per ticket.
            line.insert(QStringLiteral("ticketId"), destinationId);
            lines.append(line);
        }
        // Emptying the source keeps a line from being stored in two tickets at once. As its status
        // is not CLOSED, the source does not enter a shift's sales either.
        data.update(kTickets, ticket.value(QStringLiteral("id")).toInteger(),
                    {{QStringLiteral("status"), kCombined},
                     {QStringLiteral("items"), QJsonArray()},
                     {QStringLiteral("updatedAt"), now}});
    }
    data.update(kTickets, destinationId, {{QStringLiteral("items"), lines}, {QStringLiteral("updatedAt"), now}});
    return SimResponse::ok();
}

} // namespace

void addTicketCombineRoutes(SimRouter& router, BackOfficeData& data)
{
    BackOfficeData* d = &data;
    router.add(QStringLiteral("POST"), QStringLiteral("/tickets/combine"),
               refusingWith(&SimResponse::error, [d](const SimRequest& r) { return combine(*d, r); }));
}
