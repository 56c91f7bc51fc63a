/*
 * Describes what the terminal may send to the customer, shift and cash flow routes, as one
 * RouteForm per method and route pattern. The simulator asks for a refusal by the method and the
 * pattern of the matched route before it runs the handler, so a pattern here has to be spelled as
 * in the router. Rules such as refersTo name tables of the simulated data, which refusalOf
 * receives along with the request.
 */
#include "contract/route_form.h"
#include "contract/rules.h"

namespace contract {

namespace {

// The customer form's nine texts; the phone's key differs between create
// and update.
ObjectForm customerBody(const QString& phoneKey)
{
    ObjectForm form;
    // The phone key takes third place: a create lists name, code, phoneNumber and so on, an update
    // name, code, phone.
    for (const QString& key : {QStringLiteral("name"), QStringLiteral("code"), phoneKey, QStringLiteral("email"),
                               QStringLiteral("address"), QStringLiteral("postalCode"), QStringLiteral("city"),
                               QStringLiteral("state"), QStringLiteral("comments")})
        form.push_back(text(key));
    return form;
}

} // namespace

std::vector<RouteForm> customerForms()
{
    // These routes use ErrorKey::Message, while the shift and cash flow routes below use
    // ErrorKey::Both.
    return {
        {QStringLiteral("POST"), QStringLiteral("/customers/search"), ErrorKey::Message,
         {body({text(QStringLiteral("search"))})}, {}},
        {QStringLiteral("POST"), QStringLiteral("/customers"), ErrorKey::Message,
         {body(customerBody(QStringLiteral("phoneNumber")))}, {}},
        {QStringLiteral("PUT"), QStringLiteral("/customers/{id}"), ErrorKey::Message,
         {body(customerBody(QStringLiteral("phone")))}, {}},
    };
}

std::vector<RouteForm> shiftForms()
{
    using namespace rules;
    // Shared by the opening and the closing of a shift, so that both keep the same check on the
    // employee.
    const Field employee =
        integer(QStringLiteral("employeeId")).rule(refersTo(QStringLiteral("employees"), QStringLiteral("employee")));
    // A template without a key: amount copies it and fills the key in, so the amounts of a shift
    // all carry the same rule. A cash flow's amount is built apart because it takes positive()
    // instead.
    const Field counted = number({}).rule(notNegative());
    const auto amount = [&](const QString& key) {
        Field field = counted;
        field.key = key;
        return field;
    };
    // An entry of "amounts" gives its payment method as text, whereas the other references are
    // integer ids. The vector is a local because the forms without a body are appended to it
    // before it is returned.
    std::vector<RouteForm> forms{
        {QStringLiteral("POST"), QStringLiteral("/shifts"), ErrorKey::Both,
         {body({integer(QStringLiteral("restaurantId"))
                    .rule(refersTo(QStringLiteral("restaurants"), QStringLiteral("restaurant"))),
                employee, amount(QStringLiteral("startAmount")),
                integer(QStringLiteral("tpvId")).rule(refersTo(QStringLiteral("tpvs"), QStringLiteral("terminal")))})},
         {}},
        {QStringLiteral("POST"), QStringLiteral("/shifts/end/{id}"), ErrorKey::Both,
         {body({amount(QStringLiteral("endAmount")), amount(QStringLiteral("cashAmount")),
                amount(QStringLiteral("cardAmount")), employee,
                list(QStringLiteral("amounts"),
                     objectElement({amount(QStringLiteral("amount")),
                                    text(QStringLiteral("paymentMethod"))
                                        .rule(namesRowOf(QStringLiteral("paymentMethods"), QStringLiteral("payment method")))}))})},
         {}},
        {QStringLiteral("POST"), QStringLiteral("/cashFlows"), ErrorKey::Both,
         {body({integer(QStringLiteral("shiftId")).rule(refersTo(QStringLiteral("shifts"), QStringLiteral("shift"))),
                number(QStringLiteral("amount")).rule(positive()),
                text(QStringLiteral("type")).rule(oneOfTexts({QStringLiteral("deposit"), QStringLiteral("outflow")})),
                text(QStringLiteral("comments"))})},
         {}},
    };
    // Reads and the removal of a cash flow: no body, no query.
    for (const auto& [method, path] : {std::pair{"GET", "/shifts/{id}"}, std::pair{"GET", "/shifts/tpv/{tpvId}"},
                                       std::pair{"GET", "/cashFlows/shift/{shiftId}"},
                                       std::pair{"DELETE", "/cashFlows/{id}"}})
        forms.push_back({QLatin1String(method), QLatin1String(path), ErrorKey::Both, {}, {}});
    return forms;
}

} // namespace contract
