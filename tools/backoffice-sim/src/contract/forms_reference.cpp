/*
 * Lists the forms for articles, employees, kitchen screens and the small lookup tables, all with
 * ErrorKey::Error. Routes that take a body spell out its fields; the rest, including the employee
 * search although it is a POST, leave both body and query empty.
 */
#include "contract/route_form.h"
#include "contract/rules.h"

namespace contract {

namespace {

// A kitchen screen as its form sends it.
ObjectForm kitchenDeviceBody()
{
    using namespace rules;
    // Shared by create and update, so a field added here applies to both. Each printing group is
    // an object holding its id, as in {"id": 2}.
    return {
        text(QStringLiteral("name")),
        text(QStringLiteral("idDevice")),
        integer(QStringLiteral("tpvId")).rule(refersTo(QStringLiteral("tpvs"), QStringLiteral("terminal"))),
        list(QStringLiteral("printingGroups"),
             objectElement({integer(QStringLiteral("id"))
                                .rule(refersTo(QStringLiteral("printingGroups"), QStringLiteral("printing group")))})),
    };
}

} // namespace

std::vector<RouteForm> referenceForms()
{
    using namespace rules;
    const QString get = QStringLiteral("GET");
    // Routes with a body or a method other than GET are written out here; the loop after them
    // gives the plain reads their empty form.
    std::vector<RouteForm> forms{
        {QStringLiteral("POST"), QStringLiteral("/articles/search"), ErrorKey::Error,
         {body({text(QStringLiteral("search")),
                integer(QStringLiteral("restaurantId")).rule(refersTo(QStringLiteral("restaurants"), QStringLiteral("restaurant")))})},
         {}},
        {QStringLiteral("POST"), QStringLiteral("/employees/search"), ErrorKey::Error, {}, {}},
        {QStringLiteral("POST"), QStringLiteral("/screen-devices"), ErrorKey::Error, {body(kitchenDeviceBody())}, {}},
        {QStringLiteral("PUT"), QStringLiteral("/screen-devices/{id}"), ErrorKey::Error, {body(kitchenDeviceBody())}, {}},
        {QStringLiteral("DELETE"), QStringLiteral("/screen-devices/{id}"), ErrorKey::Error, {}, {}},
    };
    // Reads without a body or a query.
    for (const char* path : {"/categories", "/deliveryMethods", "/roles", "/paymentMethods", "/printing-groups",
                             "/printing-groups/{id}", "/screen-devices/tpv/{tpvId}"})
        forms.push_back({get, QLatin1String(path), ErrorKey::Error, {}, {}});
    return forms;
}

} // namespace contract
