#include "back_office_data.h"
#include "routes/route_groups.h"
#include "routes/ticket_lines.h"
#include "routes/ticket_rows.h"
#include "routes/views.h"
#include "sim_router.h"

#include <QUrlQuery>

namespace {

using ticket_lines::Refusal;
using ticket_rows::bodyOrRefuse;
using ticket_rows::employeeRef;
using ticket_rows::nextNumber;
using ticket_rows::now;

const QString kTickets = QStringLiteral("tickets");
const QString kOpen = QStringLiteral("OPEN");
const QString kCancelled = QStringLiteral("CANCELLED");

QJsonObject ticketOrRefuse(const BackOfficeData& data, const SimRequest& request, const QString& param)
{
    const auto ticket = data.find(kTickets, request.idParam(param).value_or(-1));
    if (!ticket)
        throw Refusal{404, QStringLiteral("Ticket no encontrado")};
    return *ticket;
}

QJsonObject openTicketOrRefuse(const BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject ticket = ticketOrRefuse(data, request, QStringLiteral("id"));
    if (ticket.value(QStringLiteral("status")).toString() != kOpen)
        throw Refusal{400, QStringLiteral("El ticket no está abierto")};
    return ticket;
}

QJsonObject customer(const BackOfficeData& data, const QJsonValue& id)
{
    const auto found = data.find(QStringLiteral("customers"), id.toInteger(-1));
    if (!found)
        throw Refusal{400, QStringLiteral("Cliente no encontrado")};
    return *found;
}

// The header keys a request carries, as the ticket keeps them.
QJsonObject headerChanges(const BackOfficeData& data, const QJsonObject& body)
{
    QJsonObject changes;
    for (const char* key : {"name", "comments", "deliveryMethod", "orderType", "paymentMethod"}) {
        const QString name = QLatin1String(key);
        if (body.contains(name))
            changes.insert(name, body.value(name).toString());
    }
    if (body.contains(QStringLiteral("employeeId")))
        changes.insert(QStringLiteral("employee"), employeeRef(data, body.value(QStringLiteral("employeeId"))));
    // A customer id of 0 names no customer.
    const QJsonValue customerId = body.value(QStringLiteral("customerId"));
    if (customerId.toInteger(0) != 0)
        changes.insert(QStringLiteral("customer"), customer(data, customerId));
    return changes;
}

SimResponse create(BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject body = bodyOrRefuse(request);
    const QString invalid = views::invalidBody(body, {{QStringLiteral("employeeId"), QJsonValue::Double},
                                                      {QStringLiteral("restaurantId"), QJsonValue::Double},
                                                      {QStringLiteral("name"), QJsonValue::String},
                                                      {QStringLiteral("items"), QJsonValue::Array}});
    if (!invalid.isEmpty())
        throw Refusal{400, invalid};
    const qint64 restaurantId = body.value(QStringLiteral("restaurantId")).toInteger();
    if (!data.find(QStringLiteral("restaurants"), restaurantId))
        throw Refusal{400, QStringLiteral("Restaurante no encontrado")};

    QJsonObject ticket = headerChanges(data, body);
    ticket.insert(QStringLiteral("restaurantId"), restaurantId);
    ticket.insert(QStringLiteral("folio"), nextNumber(data, QStringLiteral("folio"), restaurantId));
    ticket.insert(QStringLiteral("folio3"), nextNumber(data, QStringLiteral("folio3"), restaurantId));
    ticket.insert(QStringLiteral("status"), kOpen);
    ticket.insert(QStringLiteral("createdAt"), now());
    ticket.insert(QStringLiteral("updatedAt"), now());
    ticket.insert(QStringLiteral("items"), QJsonArray());
    // Every line is checked before the ticket is kept.
    ticket = data.insert(kTickets, ticket);
    const qint64 id = ticket.value(QStringLiteral("id")).toInteger();
    try {
        data.update(kTickets, id,
                    {{QStringLiteral("items"), ticket_lines::fromPosted(data, body.value(QStringLiteral("items")), id,
                                                                       restaurantId)}});
    } catch (const Refusal&) {
        data.remove(kTickets, id);
        throw;
    }
    return SimResponse::data(ticket_lines::withTotals(*data.find(kTickets, id)), 201);
}

SimResponse show(const BackOfficeData& data, const SimRequest& request)
{
    const auto ticket = data.find(kTickets, request.idParam().value_or(-1));
    if (!ticket)
        return SimResponse::message(404, QStringLiteral("Ticket no encontrado"));
    return SimResponse::data(ticket_lines::withTotals(*ticket));
}

SimResponse openList(const BackOfficeData& data, const SimRequest& request)
{
    bool ok = false;
    const qint64 restaurantId = request.query.queryItemValue(QStringLiteral("restaurantId")).toLongLong(&ok);
    if (!ok)
        throw Refusal{400, QStringLiteral("El campo restaurantId es requerido")};
    QJsonArray list;
    for (const QJsonValue& value : data.rows(kTickets)) {
        const QJsonObject ticket = value.toObject();
        if (ticket.value(QStringLiteral("restaurantId")).toInteger() == restaurantId
            && ticket.value(QStringLiteral("status")).toString() == kOpen)
            list.append(ticket_lines::withTotals(ticket));
    }
    return SimResponse::data(list);
}

SimResponse change(BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject ticket = openTicketOrRefuse(data, request);
    QJsonObject changes = headerChanges(data, bodyOrRefuse(request));
    changes.insert(QStringLiteral("updatedAt"), now());
    data.update(kTickets, ticket.value(QStringLiteral("id")).toInteger(), changes);
    return SimResponse::data(QJsonObject{{QStringLiteral("id"), ticket.value(QStringLiteral("id"))}});
}

SimResponse addLines(BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject ticket = openTicketOrRefuse(data, request);
    const qint64 id = ticket.value(QStringLiteral("id")).toInteger();
    const QJsonArray added = ticket_lines::fromPosted(data, bodyOrRefuse(request).value(QStringLiteral("items")), id,
                                                      ticket.value(QStringLiteral("restaurantId")).toInteger());
    QJsonArray lines = ticket.value(QStringLiteral("items")).toArray();
    for (const QJsonValue& line : added)
        lines.append(line);
    data.update(kTickets, id, {{QStringLiteral("items"), lines}, {QStringLiteral("updatedAt"), now()}});
    return SimResponse::ok();
}

SimResponse removeLine(BackOfficeData& data, const SimRequest& request)
{
    const qint64 lineId = request.idParam(QStringLiteral("itemId")).value_or(-1);
    for (const QJsonValue& value : data.rows(kTickets)) {
        const QJsonObject ticket = value.toObject();
        QJsonArray lines = ticket.value(QStringLiteral("items")).toArray();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i).toObject().value(QStringLiteral("id")).toInteger(-1) != lineId)
                continue;
            if (ticket.value(QStringLiteral("status")).toString() != kOpen)
                throw Refusal{400, QStringLiteral("El ticket no está abierto")};
            lines.removeAt(i);
            data.update(kTickets, ticket.value(QStringLiteral("id")).toInteger(),
                        {{QStringLiteral("items"), lines}, {QStringLiteral("updatedAt"), now()}});
            return SimResponse::ok();
        }
    }
    throw Refusal{404, QStringLiteral("Línea no encontrada")};
}

SimResponse cancel(BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject ticket = openTicketOrRefuse(data, request);
    const QJsonValue id = ticket.value(QStringLiteral("id"));
    data.update(kTickets, id.toInteger(), {{QStringLiteral("status"), kCancelled}, {QStringLiteral("updatedAt"), now()}});
    return SimResponse::data(QJsonObject{{QStringLiteral("id"), id}});
}

// A route whose refusals are thrown; they answer under "error".
template <typename Handler>
SimRouter::Handler refusing(Handler handler)
{
    return [handler](const SimRequest& request) {
        try {
            return handler(request);
        } catch (const Refusal& refusal) {
            return SimResponse::error(refusal.status, refusal.text);
        }
    };
}

} // namespace

void addTicketRoutes(SimRouter& router, BackOfficeData& data)
{
    BackOfficeData* d = &data;
    router.add(QStringLiteral("POST"), QStringLiteral("/tickets"),
               refusing([d](const SimRequest& r) { return create(*d, r); }));
    // Before "/tickets/{id}", which would take "open" for an id.
    router.add(QStringLiteral("GET"), QStringLiteral("/tickets/open"),
               refusing([d](const SimRequest& r) { return openList(*d, r); }));
    router.add(QStringLiteral("GET"), QStringLiteral("/tickets/{id}"), [d](const SimRequest& r) { return show(*d, r); });
    router.add(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}"),
               refusing([d](const SimRequest& r) { return change(*d, r); }));
    router.add(QStringLiteral("POST"), QStringLiteral("/tickets/items/{id}"),
               refusing([d](const SimRequest& r) { return addLines(*d, r); }));
    router.add(QStringLiteral("DELETE"), QStringLiteral("/tickets/items/{itemId}"),
               refusing([d](const SimRequest& r) { return removeLine(*d, r); }));
    router.add(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/cancel"),
               refusing([d](const SimRequest& r) { return cancel(*d, r); }));
}
