/*
 * Closes tickets, either one already stored as open or a sale that arrives complete and is created
 * and closed in one request. Both ways end in closeStored, which builds the closing fields, checks
 * them and writes them in a single update. The terminal, payments and closing time written there
 * are what the shift view later reads to sum a shift's sales. Wrong input is thrown as a Refusal
 * and answered through SimResponse::error.
 */
#include "back_office_data.h"
#include "routes/money.h"
#include "routes/refusing.h"
#include "routes/route_groups.h"
#include "routes/ticket_rows.h"
#include "routes/views.h"
#include "sim_router.h"


namespace {

using ticket_lines::Refusal;
using ticket_rows::bodyOrRefuse;
using ticket_rows::employeeRef;
using ticket_rows::kTickets;
using ticket_rows::nextNumber;
using ticket_rows::now;

// Returns the id from the stored row, not the posted value. An id that is no whole number is
// looked up as -1.
qint64 tpvOrRefuse(const BackOfficeData& data, const QJsonValue& id)
{
    return rowOrRefuse(data, QStringLiteral("tpvs"), id.toInteger(-1), {400, QStringLiteral("Terminal no encontrada")})
        .value(QStringLiteral("id"))
        .toInteger();
}

// Payments have no table of their own, so the highest id is searched for through the tickets'
// payment arrays. With no payments stored the first id is 1.
qint64 nextPaymentId(const BackOfficeData& data)
{
    qint64 next = 1;
    for (const QJsonValue& ticket : data.rows(kTickets)) {
        for (const QJsonValue& payment : ticket.toObject().value(QStringLiteral("payments")).toArray())
            next = std::max(next, payment.toObject().value(QStringLiteral("id")).toInteger() + 1);
    }
    return next;
}

// The payments as the back office keeps them: numbered, amounts as text.
// Every payment names its method and pays something.
QJsonArray keptPayments(const BackOfficeData& data, const QJsonValue& posted, qint64 ticketId)
{
    if (!posted.isArray() || posted.toArray().isEmpty())
        throw Refusal{400, QStringLiteral("El campo payments es requerido")};
    // Read once and then counted up here. The new payments are not in the store until closeStored
    // updates the ticket, so asking again inside the loop would give the same number twice: with 8
    // as the highest stored id, two payments get 9 and 10.
    qint64 id = nextPaymentId(data);
    QJsonArray kept;
    for (const QJsonValue& value : posted.toArray()) {
        const QJsonObject payment = value.toObject();
        const auto cents = money::centsOf(payment.value(QStringLiteral("amount")));
        const QString method = payment.value(QStringLiteral("paymentMethod")).toString();
        // Unlike the shift amounts, zero is refused here. One bad payment refuses the whole
        // closing.
        if (!cents || *cents <= 0 || method.isEmpty())
            throw Refusal{400, QStringLiteral("Pago inválido")};
        // cashReceived is stored as zero whatever was posted.
        kept.append(QJsonObject{{QStringLiteral("id"), id++},
                                {QStringLiteral("ticketId"), ticketId},
                                {QStringLiteral("amount"), money::text(*cents)},
                                {QStringLiteral("cashReceived"), money::text(0)},
                                {QStringLiteral("paymentMethod"), method}});
    }
    return kept;
}

// Closes the stored ticket with the body's employee, terminal and payments.
void closeStored(BackOfficeData& data, const QJsonObject& ticket, const QJsonObject& body)
{
    const qint64 id = ticket.value(QStringLiteral("id")).toInteger();
    const qint64 restaurantId = ticket.value(QStringLiteral("restaurantId")).toInteger();
    // The braced list is evaluated in order, so employee, terminal and payments are checked one
    // after the other, and the first refusal is the one answered. Since they throw before the
    // update below, a refused closing leaves the stored ticket as it was.
    const QJsonObject changes{
        {QStringLiteral("status"), QStringLiteral("CLOSED")},
        {QStringLiteral("employee"), employeeRef(data, body.value(QStringLiteral("employeeId")))},
        {QStringLiteral("tpvId"), tpvOrRefuse(data, body.value(QStringLiteral("tpvId")))},
        {QStringLiteral("payments"), keptPayments(data, body.value(QStringLiteral("payments")), id)},
        {QStringLiteral("folio2"), nextNumber(data, QStringLiteral("folio2"), restaurantId)},
        {QStringLiteral("closedAt"), now()},
        {QStringLiteral("updatedAt"), now()}};
    data.update(kTickets, id, changes);
}

SimResponse close(BackOfficeData& data, const SimRequest& request)
{
    // The ticket is looked up before the body is read, so a wrong ticket is reported ahead of a
    // wrong body.
    const QJsonObject ticket = ticket_rows::openTicketOrRefuse(data, request.idParam().value_or(-1));
    closeStored(data, ticket, bodyOrRefuse(request));
    return SimResponse::data(QJsonObject{{QStringLiteral("id"), ticket.value(QStringLiteral("id"))}});
}

// A sale never saved: created and closed at once, or not at all.
SimResponse createClosed(BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject body = bodyOrRefuse(request);
    // Checks the types up front, before a ticket exists. The keys not listed here, such as
    // comments or customerId, are optional.
    const QString invalid = views::invalidBody(body, {{QStringLiteral("employeeId"), QJsonValue::Double},
                                                      {QStringLiteral("restaurantId"), QJsonValue::Double},
                                                      {QStringLiteral("tpvId"), QJsonValue::Double},
                                                      {QStringLiteral("name"), QJsonValue::String},
                                                      {QStringLiteral("items"), QJsonValue::Array},
                                                      {QStringLiteral("payments"), QJsonValue::Array}});
    if (!invalid.isEmpty())
        throw Refusal{400, invalid};
    const qint64 restaurantId = ticket_rows::restaurantOrRefuse(data, body);
    QJsonObject header;
    // Optional texts that are missing are stored as empty strings, so the keys are present in the
    // new ticket either way.
    for (const char* key : {"name", "comments", "deliveryMethod", "orderType", "paymentMethod"})
        header.insert(QLatin1String(key), body.value(QLatin1String(key)).toString());
    // Looking the employee up here refuses an unknown one before the ticket is created;
    // closeStored looks it up again when closing.
    header.insert(QStringLiteral("employee"), employeeRef(data, body.value(QStringLiteral("employeeId"))));
    // Absent, null and 0 mean a sale without a customer, and the header then has no customer key.
    // Another whole number has to name a customer that customerOrRefuse accepts.
    const QJsonValue customerId = body.value(QStringLiteral("customerId"));
    if (customerId.toInteger(0) != 0)
        header.insert(QStringLiteral("customer"), ticket_rows::customerOrRefuse(data, customerId));
    // The callback reads the new ticket back from the store because closeStored takes its id and
    // restaurant from the row. closeStored can still throw here, for a bad terminal or payment,
    // and does not itself remove the new ticket.
    const qint64 id = ticket_rows::keepNewTicket(data, restaurantId, header, body.value(QStringLiteral("items")),
                                                 [&](qint64 kept) { closeStored(data, *data.find(kTickets, kept), body); });
    return SimResponse::data(QJsonObject{{QStringLiteral("id"), id}}, 201);
}

} // namespace

void addTicketCloseRoutes(SimRouter& router, BackOfficeData& data)
{
    // Captured by value in both handlers, which run after this function returns; the store has to
    // live as long as they do.
    BackOfficeData* d = &data;
    router.add(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
               refusingWith(&SimResponse::error, [d](const SimRequest& r) { return close(*d, r); }));
    router.add(QStringLiteral("POST"), QStringLiteral("/tickets/close"),
               refusingWith(&SimResponse::error, [d](const SimRequest& r) { return createClosed(*d, r); }));
}
