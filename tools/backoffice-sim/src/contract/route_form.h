#pragma once

#include "contract/value_form.h"
#include "sim_response.h"

#include <QString>

#include <optional>
#include <vector>

class BackOfficeData;
struct SimRequest;

namespace contract {

// Where a route's refusals carry their text, as the terminal reads them.
enum class ErrorKey {
    Error,
    Message,
    // Routes whose callers read either key or show the raw body.
    Both
};

// One accepted form of a request's body: a JSON object of that form, or
// (without one) no body at all. A route with several forms tells by
// `meant` which one a body is meant as.
struct BodyForm {
    std::optional<ObjectForm> form;
    std::function<bool(const QJsonObject& body)> meant;
};

// A query parameter of the route; the rule says what its value must be.
struct QueryParameter {
    QString name;
    QString demand;
    std::function<bool(const QString& value, const BackOfficeData& data)> holds;
    bool required = true;
};

// The form of the requests one route accepts.
struct RouteForm {
    QString method;
    QString pattern;
    ErrorKey errorKey = ErrorKey::Error;
    // No form at all: the request has no body.
    std::vector<BodyForm> bodies;
    std::vector<QueryParameter> query;
};

BodyForm noBody();
BodyForm body(ObjectForm form);
BodyForm bodyMeantWhen(std::function<bool(const QJsonObject&)> meant, ObjectForm form);

// The first departure of the request from the route's form, as
// "body.items[0].price: required"; none when it fits.
std::optional<QString> departure(const RouteForm& route, const SimRequest& request, const BackOfficeData& data);

// The back office's answer to a request that departs from its form: 400,
// "Solicitud rechazada: " and the departure, under the route's error key.
SimResponse refusal(const RouteForm& route, const QString& departure);

// Every route's form, looked up by method and pattern.
class RouteForms {
public:
    RouteForms();

    const RouteForm* find(const QString& method, const QString& pattern) const;
    const std::vector<RouteForm>& all() const { return m_forms; }

    // The refusal of a request to the route of that method and pattern, or
    // none when it fits its form. A route without a form refuses every
    // request: nothing reaches the back office unchecked.
    std::optional<SimResponse> refusalOf(const QString& method, const QString& pattern, const SimRequest& request,
                                         const BackOfficeData& data) const;

private:
    std::vector<RouteForm> m_forms;
};

// The forms of each group of routes (contract/forms_<group>.cpp).
std::vector<RouteForm> sessionForms();
std::vector<RouteForm> referenceForms();
std::vector<RouteForm> ticketForms();
std::vector<RouteForm> ticketCloseForms();
std::vector<RouteForm> customerForms();
std::vector<RouteForm> shiftForms();

} // namespace contract
