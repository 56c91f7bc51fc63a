#include "contract/route_form.h"
#include "contract/rules.h"
#include "contract/ticket_line_forms.h"

namespace contract {

namespace {

bool onlyKey(const QJsonObject& body, const char* key)
{
    return body.size() == 1 && body.contains(QLatin1String(key));
}

} // namespace

std::vector<RouteForm> ticketForms()
{
    using namespace rules;
    using ticket_forms::LineUse;
    const Field employee =
        integer(QStringLiteral("employeeId")).rule(refersTo(QStringLiteral("employees"), QStringLiteral("employee")));
    const Field ticket =
        integer(QStringLiteral("ticketId")).rule(refersTo(QStringLiteral("tickets"), QStringLiteral("ticket")));
    return {
        {QStringLiteral("POST"), QStringLiteral("/tickets"), ErrorKey::Error,
         {body(ticket_forms::header(LineUse::creation))}, {}},
        {QStringLiteral("GET"), QStringLiteral("/tickets/open"), ErrorKey::Error, {},
         {queryRowId(QStringLiteral("restaurantId"), QStringLiteral("restaurants"), QStringLiteral("restaurant"))}},
        {QStringLiteral("GET"), QStringLiteral("/tickets/{id}"), ErrorKey::Message, {}, {}},
        // The header of a saved order, or a hand-over to an employee, or
        // the customer set before a close.
        {QStringLiteral("PUT"), QStringLiteral("/tickets/{id}"), ErrorKey::Error,
         {bodyMeantWhen([](const QJsonObject& b) { return onlyKey(b, "employeeId"); }, {employee}),
          bodyMeantWhen([](const QJsonObject& b) { return onlyKey(b, "customerId"); },
                        {integer(QStringLiteral("customerId"))
                             .rule(refersTo(QStringLiteral("customers"), QStringLiteral("customer")))}),
          body(ticket_forms::header(LineUse::addition))},
         {}},
        {QStringLiteral("POST"), QStringLiteral("/tickets/items/{id}"), ErrorKey::Error,
         {body({ticket_forms::lines(LineUse::addition)})}, {}},
        {QStringLiteral("DELETE"), QStringLiteral("/tickets/items/{itemId}"), ErrorKey::Error, {}, {}},
        // The sale screen names the ticket again in the body; the open
        // tickets screen sends none.
        {QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/cancel"), ErrorKey::Error,
         {noBody(), body({integer(QStringLiteral("ticketId")).rule(samesAsPathId(QStringLiteral("id")))})}, {}},
        {QStringLiteral("POST"), QStringLiteral("/tickets/move-and-create"), ErrorKey::Error,
         {body({ticket, text(QStringLiteral("name")), text(QStringLiteral("comments")),
                list(QStringLiteral("items"),
                     objectElement({integer(QStringLiteral("itemId")), number(QStringLiteral("quantity")).rule(positive())}))})},
         {}},
        {QStringLiteral("POST"), QStringLiteral("/tickets/combine"), ErrorKey::Error,
         {body({list(QStringLiteral("ticketsIds"),
                     integerElement().rule(refersTo(QStringLiteral("tickets"), QStringLiteral("ticket")))),
                integer(QStringLiteral("ticketIdDestination"))
                    .rule(refersTo(QStringLiteral("tickets"), QStringLiteral("ticket")))})},
         {}},
        {QStringLiteral("POST"), QStringLiteral("/tickets/search"), ErrorKey::Error,
         {body({text(QStringLiteral("search")).rule(oneOfTexts({QStringLiteral("CLOSED")})),
                integer(QStringLiteral("restaurantId"))
                    .rule(refersTo(QStringLiteral("restaurants"), QStringLiteral("restaurant")))})},
         {exactQueryText(QStringLiteral("per_page"), QStringLiteral("10")), positiveQueryNumber(QStringLiteral("page")),
          exactQueryText(QStringLiteral("include"), QStringLiteral("customer,payments, items")),
          exactQueryText(QStringLiteral("orderBy"), QStringLiteral("closedAt"))}},
    };
}

std::vector<RouteForm> ticketCloseForms()
{
    using namespace rules;
    using ticket_forms::LineUse;
    return {
        {QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"), ErrorKey::Error,
         {body({integer(QStringLiteral("employeeId"))
                    .rule(refersTo(QStringLiteral("employees"), QStringLiteral("employee"))),
                integer(QStringLiteral("tpvId")).rule(refersTo(QStringLiteral("tpvs"), QStringLiteral("terminal"))),
                ticket_forms::payments()})},
         {}},
        {QStringLiteral("POST"), QStringLiteral("/tickets/close"), ErrorKey::Error,
         {body(ticket_forms::header(LineUse::closedSale))}, {}},
    };
}

} // namespace contract
