#include "contract/route_form.h"

#include "sim_request.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace contract {

BodyForm noBody()
{
    return BodyForm{std::nullopt, {}};
}

BodyForm body(ObjectForm form)
{
    return BodyForm{std::move(form), [](const QJsonObject&) { return true; }};
}

BodyForm bodyMeantWhen(std::function<bool(const QJsonObject&)> meant, ObjectForm form)
{
    return BodyForm{std::move(form), std::move(meant)};
}

namespace {

std::optional<QString> queryDeparture(const RouteForm& route, const SimRequest& request, const BackOfficeData& data)
{
    const auto items = request.query.queryItems(QUrl::FullyDecoded);
    for (const QueryParameter& parameter : route.query) {
        const QString at = QStringLiteral("query.") + parameter.name;
        if (!request.query.hasQueryItem(parameter.name)) {
            if (!parameter.required)
                continue;
            return at + QStringLiteral(": required");
        }
        if (!parameter.holds(request.query.queryItemValue(parameter.name, QUrl::FullyDecoded), data))
            return at + QStringLiteral(": ") + parameter.demand;
    }
    for (const auto& [name, value] : items) {
        const bool known = std::any_of(route.query.begin(), route.query.end(),
                                       [&](const QueryParameter& p) { return p.name == name; });
        if (!known)
            return QStringLiteral("query.") + name + QStringLiteral(": not part of this request");
    }
    return std::nullopt;
}

std::optional<QString> bodyDeparture(const RouteForm& route, const SimRequest& request, const BackOfficeData& data)
{
    const bool withoutBody = std::any_of(route.bodies.begin(), route.bodies.end(),
                                         [](const BodyForm& b) { return !b.form; });
    if (request.body.trimmed().isEmpty()) {
        if (route.bodies.empty() || withoutBody)
            return std::nullopt;
        return QStringLiteral("body: required");
    }
    if (route.bodies.empty() || (withoutBody && route.bodies.size() == 1))
        return QStringLiteral("body: not part of this request");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QStringLiteral("body: must be a JSON object");
    const QJsonObject object = document.object();
    for (const BodyForm& form : route.bodies) {
        if (form.form && form.meant(object))
            return departure(object, *form.form, QStringLiteral("body"), data, request);
    }
    return QStringLiteral("body: fits none of this request's forms");
}

} // namespace

std::optional<QString> departure(const RouteForm& route, const SimRequest& request, const BackOfficeData& data)
{
    if (auto found = queryDeparture(route, request, data))
        return found;
    return bodyDeparture(route, request, data);
}

SimResponse refusal(const RouteForm& route, const QString& departure)
{
    const QString text = QStringLiteral("Solicitud rechazada: ") + departure;
    switch (route.errorKey) {
    case ErrorKey::Error:
        return SimResponse::error(400, text);
    case ErrorKey::Message:
        return SimResponse::message(400, text);
    case ErrorKey::Both:
        break;
    }
    return SimResponse::refusal(400, text);
}

RouteForms::RouteForms()
{
    for (auto group : {sessionForms, referenceForms, ticketForms, ticketCloseForms, customerForms, shiftForms}) {
        for (RouteForm& form : group())
            m_forms.push_back(std::move(form));
    }
}

const RouteForm* RouteForms::find(const QString& method, const QString& pattern) const
{
    for (const RouteForm& form : m_forms) {
        if (form.method == method && form.pattern == pattern)
            return &form;
    }
    return nullptr;
}

std::optional<SimResponse> RouteForms::refusalOf(const QString& method, const QString& pattern,
                                                 const SimRequest& request, const BackOfficeData& data) const
{
    const RouteForm* form = find(method, pattern);
    if (!form)
        return SimResponse::refusal(500, QStringLiteral("Ruta sin formulario de solicitud: ") + method
                                             + QLatin1Char(' ') + pattern);
    if (const auto found = departure(*form, request, data))
        return refusal(*form, *found);
    return std::nullopt;
}

} // namespace contract
