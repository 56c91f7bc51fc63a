/*
 * Holds the checks and steps that ticket handlers share. The lookups either return what was asked
 * for or throw a Refusal with the status and text to answer, so callers use the result without
 * testing it. keepNewTicket is the one function here that writes: it numbers a ticket, stores it,
 * then fills in its lines and undoes the insert on a refusal.
 */
#include "routes/ticket_rows.h"

#include "back_office_data.h"
#include "routes/refusing.h"
#include "routes/ticket_lines.h"
#include "sim_request.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace ticket_rows {

using ticket_lines::Refusal;

QString now()
{
    // UTC with milliseconds, the same format the ticket search uses to parse "closedAt".
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QJsonObject bodyOrRefuse(const SimRequest& request)
{
    const auto body = request.jsonObject();
    if (!body)
        throw Refusal{400, QStringLiteral("Cuerpo inválido")};
    return *body;
}

QJsonObject employeeRef(const BackOfficeData& data, const QJsonValue& id)
{
    // A value that is not an integer is looked up as -1. Only the id and name are handed on, not
    // the rest of the employee's record.
    const QJsonObject employee = rowOrRefuse(data, QStringLiteral("employees"), id.toInteger(-1),
                                             {400, QStringLiteral("Empleado no encontrado")});
    return {{QStringLiteral("id"), employee.value(QStringLiteral("id"))},
            {QStringLiteral("name"), employee.value(QStringLiteral("name"))}};
}

QJsonObject openTicketOrRefuse(const BackOfficeData& data, qint64 id)
{
    const QJsonObject ticket = rowOrRefuse(data, kTickets, id, {404, QStringLiteral("Ticket no encontrado")});
    if (ticket.value(QStringLiteral("status")).toString() != kOpen)
        throw Refusal{400, QStringLiteral("El ticket no está abierto")};
    return ticket;
}

QJsonObject customerOrRefuse(const BackOfficeData& data, const QJsonValue& id)
{
    return rowOrRefuse(data, QStringLiteral("customers"), id.toInteger(-1),
                       {400, QStringLiteral("Cliente no encontrado")});
}

qint64 restaurantOrRefuse(const BackOfficeData& data, const QJsonObject& body)
{
    const qint64 restaurantId = body.value(QStringLiteral("restaurantId")).toInteger();
    // Called only for its refusal; the row it returns is not needed.
    rowOrRefuse(data, QStringLiteral("restaurants"), restaurantId, {400, QStringLiteral("Restaurante no encontrado")});
    return restaurantId;
}

qint64 keepNewTicket(BackOfficeData& data, qint64 restaurantId, QJsonObject header, const QJsonValue& postedLines,
                     const std::function<void(qint64)>& finish)
{
    header.insert(QStringLiteral("restaurantId"), restaurantId);
    // Both numbers are taken before the insert, from the tickets already held, and each key has
    // its own sequence per restaurant.
    header.insert(QStringLiteral("folio"), nextNumber(data, QStringLiteral("folio"), restaurantId));
    header.insert(QStringLiteral("folio3"), nextNumber(data, QStringLiteral("folio3"), restaurantId));
    header.insert(QStringLiteral("status"), kOpen);
    header.insert(QStringLiteral("createdAt"), now());
    header.insert(QStringLiteral("items"), QJsonArray());
    // The lines are numbered after the ticket's id, so it is kept first.
    const qint64 id = data.insert(kTickets, header).value(QStringLiteral("id")).toInteger();
    try {
        data.update(kTickets, id,
                    {{QStringLiteral("items"), ticket_lines::fromPosted(data, postedLines, id, restaurantId)}});
        // Runs after the lines are stored, so it can read the complete ticket by its id.
        if (finish)
            finish(id);
    } catch (const Refusal&) {
        // Removes the half-made ticket, then rethrows so that the route can still answer with the
        // refusal.
        data.remove(kTickets, id);
        throw;
    }
    return id;
}

qint64 nextNumber(const BackOfficeData& data, const QString& key, qint64 restaurantId)
{
    // With folios 4 and 7 held, next goes from 1 to 5 to 8. A restaurant without tickets gets 1,
    // and a ticket lacking the key counts as 0.
    qint64 next = 1;
    for (const QJsonValue& value : data.rows(kTickets)) {
        const QJsonObject ticket = value.toObject();
        if (ticket.value(QStringLiteral("restaurantId")).toInteger() == restaurantId)
            next = std::max(next, ticket.value(key).toInteger() + 1);
    }
    return next;
}

} // namespace ticket_rows
