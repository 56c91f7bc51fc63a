/*
 * Answers the ticket requests of a terminal: create, show, list the open ones, change the header,
 * add or remove lines, cancel. The handlers that write first check the request and the ticket,
 * then store the result in the shared BackOfficeData. A failed check is thrown as a Refusal from
 * wherever it is found, and the wrapper set up in addTicketRoutes turns it into the answer. Totals
 * are worked out by withTotals as a ticket is sent and are not written back here.
 */
#include "back_office_data.h"
#include "routes/refusing.h"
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
using ticket_rows::kTickets;
using ticket_rows::now;
using ticket_rows::openTicketOrRefuse;

const QString kCancelled = QStringLiteral("CANCELLED");

// The header keys a request carries, as the ticket keeps them.
QJsonObject headerChanges(const BackOfficeData& data, const QJsonObject& body)
{
    QJsonObject changes;
    // Only keys present in the body are copied, so a change that sends just "name" passes on
    // nothing about the other four. A key that is present but holds no string, such as null, is
    // stored as an empty text.
    for (const char* key : {"name", "comments", "deliveryMethod", "orderType", "paymentMethod"}) {
        const QString name = QLatin1String(key);
        if (body.contains(name))
            changes.insert(name, body.value(name).toString());
    }
    // An unknown employee refuses the whole request here, before any caller has written to the
    // data.
    if (body.contains(QStringLiteral("employeeId")))
        changes.insert(QStringLiteral("employee"), employeeRef(data, body.value(QStringLiteral("employeeId"))));
    // A customer id of 0 names no customer.
    const QJsonValue customerId = body.value(QStringLiteral("customerId"));
    // Null, text or a missing key also reads as 0 here, so none of them touches the customer; any
    // other integer has to name an existing one.
    if (customerId.toInteger(0) != 0)
        changes.insert(QStringLiteral("customer"), ticket_rows::customerOrRefuse(data, customerId));
    return changes;
}

SimResponse createTicket(BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject body = bodyOrRefuse(request);
    const QString invalid = views::invalidBody(body, {{QStringLiteral("employeeId"), QJsonValue::Double},
                                                      {QStringLiteral("restaurantId"), QJsonValue::Double},
                                                      {QStringLiteral("name"), QJsonValue::String},
                                                      {QStringLiteral("items"), QJsonValue::Array}});
    // This has to come before the steps below, which read these keys without checking their types
    // again.
    if (!invalid.isEmpty())
        throw Refusal{400, invalid};
    const qint64 restaurantId = ticket_rows::restaurantOrRefuse(data, body);
    QJsonObject header = headerChanges(data, body);
    header.insert(QStringLiteral("updatedAt"), now());
    // Last of the steps that can refuse: keepNewTicket takes the ticket out again when one of the
    // posted lines is refused.
    const qint64 id = ticket_rows::keepNewTicket(data, restaurantId, header, body.value(QStringLiteral("items")));
    // The ticket is read back from the data because the header built here lacks the id, folios and
    // lines that keepNewTicket added.
    return SimResponse::data(ticket_lines::withTotals(*data.find(kTickets, id)), 201);
}

SimResponse showTicket(const BackOfficeData& data, const SimRequest& request)
{
    // A path id that cannot be read becomes -1 and is looked up like any other id.
    const auto ticket = data.find(kTickets, request.idParam().value_or(-1));
    if (!ticket)
        return SimResponse::message(404, QStringLiteral("Ticket no encontrado"));
    return SimResponse::data(ticket_lines::withTotals(*ticket));
}

SimResponse openList(const BackOfficeData& data, const SimRequest& request)
{
    bool ok = false;
    const qint64 restaurantId = request.query.queryItemValue(QStringLiteral("restaurantId")).toLongLong(&ok);
    // A missing restaurantId gives an empty text, which fails the conversion just as a non-numeric
    // one does, so both get the same refusal.
    if (!ok)
        throw Refusal{400, QStringLiteral("El campo restaurantId es requerido")};
    QJsonArray list;
    for (const QJsonValue& value : data.rows(kTickets)) {
        const QJsonObject ticket = value.toObject();
        if (ticket.value(QStringLiteral("restaurantId")).toInteger() == restaurantId
            && ticket.value(QStringLiteral("status")).toString() == ticket_rows::kOpen)
            list.append(ticket_lines::withTotals(ticket));
    }
    return SimResponse::data(list);
}

SimResponse change(BackOfficeData& data, const SimRequest& request)
{
    // The ticket is checked before the body is read: a request with a bad body for a ticket that
    // is not open is refused for the ticket.
    const QJsonObject ticket = openTicketOrRefuse(data, request.idParam().value_or(-1));
    QJsonObject changes = headerChanges(data, bodyOrRefuse(request));
    changes.insert(QStringLiteral("updatedAt"), now());
    data.update(kTickets, ticket.value(QStringLiteral("id")).toInteger(), changes);
    return SimResponse::data(QJsonObject{{QStringLiteral("id"), ticket.value(QStringLiteral("id"))}});
}

SimResponse addLines(BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject ticket = openTicketOrRefuse(data, request.idParam().value_or(-1));
    const qint64 id = ticket.value(QStringLiteral("id")).toInteger();
    // fromPosted throws before anything is stored, so one bad line among several leaves the ticket
    // as it was.
    const QJsonArray added = ticket_lines::fromPosted(data, bodyOrRefuse(request).value(QStringLiteral("items")), id,
                                                      ticket.value(QStringLiteral("restaurantId")).toInteger());
    // The update carries the whole list under "items", so the lines already held must be put in
    // front of the added ones or they would be lost.
    QJsonArray lines = ticket.value(QStringLiteral("items")).toArray();
    for (const QJsonValue& line : added)
        lines.append(line);
    data.update(kTickets, id, {{QStringLiteral("items"), lines}, {QStringLiteral("updatedAt"), now()}});
    return SimResponse::ok();
}

SimResponse removeLine(BackOfficeData& data, const SimRequest& request)
{
    const qint64 lineId = request.idParam(QStringLiteral("itemId")).value_or(-1);
    // The path names a line but not its ticket, so every ticket is searched until one holds that
    // line id.
    for (const QJsonValue& value : data.rows(kTickets)) {
        const QJsonObject ticket = value.toObject();
        QJsonArray lines = ticket.value(QStringLiteral("items")).toArray();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i).toObject().value(QStringLiteral("id")).toInteger(-1) != lineId)
                continue;
            // Tested only once the line is found, so that a line of a closed or cancelled ticket
            // is refused with 400, while an unknown line gets 404.
            if (ticket.value(QStringLiteral("status")).toString() != ticket_rows::kOpen)
                throw Refusal{400, QStringLiteral("El ticket no está abierto")};
            // This changes a local copy of the lines; the ticket itself changes with the update
            // below.
            lines.removeAt(i);
            data.update(kTickets, ticket.value(QStringLiteral("id")).toInteger(),
                        {{QStringLiteral("items"), lines}, {QStringLiteral("updatedAt"), now()}});
            // Leaving at once matters: the loops would otherwise go on over rows and indexes read
            // before the removal.
            return SimResponse::ok();
        }
    }
    throw Refusal{404, QStringLiteral("Línea no encontrada")};
}

SimResponse cancel(BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject ticket = openTicketOrRefuse(data, request.idParam().value_or(-1));
    const QJsonValue id = ticket.value(QStringLiteral("id"));
    // The row stays in the data with its lines and folios, so nextNumber still counts it. With a
    // status other than open, later changes, added lines and a second cancel are refused.
    data.update(kTickets, id.toInteger(), {{QStringLiteral("status"), kCancelled}, {QStringLiteral("updatedAt"), now()}});
    return SimResponse::data(QJsonObject{{QStringLiteral("id"), id}});
}

} // namespace

void addTicketRoutes(SimRouter& router, BackOfficeData& data)
{
    // The handlers keep this pointer, so the data must live as long as they can be called.
    BackOfficeData* d = &data;
    const auto refusing = [](auto handler) { return refusingWith(&SimResponse::error, handler); };
    router.add(QStringLiteral("POST"), QStringLiteral("/tickets"),
               refusing([d](const SimRequest& r) { return createTicket(*d, r); }));
    // Before "/tickets/{id}", which would take "open" for an id.
    router.add(QStringLiteral("GET"), QStringLiteral("/tickets/open"),
               refusing([d](const SimRequest& r) { return openList(*d, r); }));
    // Not wrapped like the others, since showTicket returns its 404 as a message instead of
    // throwing a Refusal.
    router.add(QStringLiteral("GET"), QStringLiteral("/tickets/{id}"), [d](const SimRequest& r) { return showTicket(*d, r); });
    router.add(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}"),
               refusing([d](const SimRequest& r) { return change(*d, r); }));
    // The id here is the ticket's, whereas the DELETE route on the same path takes the id of a
    // line.
    router.add(QStringLiteral("POST"), QStringLiteral("/tickets/items/{id}"),
               refusing([d](const SimRequest& r) { return addLines(*d, r); }));
    router.add(QStringLiteral("DELETE"), QStringLiteral("/tickets/items/{itemId}"),
               refusing([d](const SimRequest& r) { return removeLine(*d, r); }));
    router.add(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/cancel"),
               refusing([d](const SimRequest& r) { return cancel(*d, r); }));
}
