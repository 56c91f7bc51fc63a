/*
 * Searches, creates and updates customers. Create and update share one reader that turns the
 * request into a row or a refusal text, and differ in the key under which the phone arrives.
 * Refusals are returned here as messages, not thrown, so the routes are registered without a
 * wrapper.
 */
#include "back_office_data.h"
#include "routes/route_groups.h"
#include "routes/views.h"
#include "sim_router.h"

#include <QJsonArray>

#include <variant>

namespace {

const QString kCustomers = QStringLiteral("customers");

// The texts every customer request carries besides the phone.
const QStringList kTexts = {QStringLiteral("name"),       QStringLiteral("code"),  QStringLiteral("email"),
                            QStringLiteral("address"),    QStringLiteral("postalCode"), QStringLiteral("city"),
                            QStringLiteral("state"),      QStringLiteral("comments")};

// The customer as the back office keeps it (the phone under "phoneNumber"),
// read from a request whose phone lies under phoneKey; or the refusal's text.
std::variant<QJsonObject, QString> customerFrom(const std::optional<QJsonObject>& body, const QString& phoneKey)
{
    // Comes before any use of the body, which is dereferenced below without another test.
    QString invalid = views::invalidBody(body, {{QStringLiteral("name"), QJsonValue::String},
                                                {phoneKey, QJsonValue::String}});
    if (!invalid.isEmpty())
        return invalid;
    // A name of blanks alone is refused, but an accepted name is stored as sent, with its outer
    // spaces.
    if (body->value(QStringLiteral("name")).toString().trimmed().isEmpty())
        return QStringLiteral("El campo name es requerido");
    QJsonObject row;
    for (const QString& key : kTexts) {
        const QJsonValue value = body->value(key);
        // An absent key passes and is stored as empty text, while an explicit null is neither
        // undefined nor a string and is refused. Since each of these texts is written to the row,
        // an update that leaves out "city" blanks the stored city.
        if (!value.isUndefined() && !value.isString())
            return QStringLiteral("El campo %1 debe ser texto").arg(key);
        row.insert(key, value.toString());
    }
    row.insert(QStringLiteral("phoneNumber"), body->value(phoneKey).toString());
    return row;
}

SimResponse searchCustomers(const BackOfficeData& data, const SimRequest& request)
{
    const auto body = request.jsonObject();
    if (!body)
        return SimResponse::message(400, QStringLiteral("Cuerpo inválido"));
    // A search that is absent or not text reads as empty, which matches all customers.
    const QString text = body->value(QStringLiteral("search")).toString();
    QJsonArray found;
    for (const QJsonValue& row : data.rows(kCustomers)) {
        if (row.toObject().value(QStringLiteral("name")).toString().contains(text, Qt::CaseInsensitive))
            found.append(row);
    }
    return SimResponse::data(found);
}

SimResponse createCustomer(BackOfficeData& data, const SimRequest& request)
{
    // Creation sends the phone under the name it is stored by; update sends it as "phone".
    const auto customer = customerFrom(request.jsonObject(), QStringLiteral("phoneNumber"));
    if (const auto* invalid = std::get_if<QString>(&customer))
        return SimResponse::message(400, *invalid);
    return SimResponse::data(data.insert(kCustomers, std::get<QJsonObject>(customer)), 201);
}

SimResponse update(BackOfficeData& data, const SimRequest& request)
{
    const auto customer = customerFrom(request.jsonObject(), QStringLiteral("phone"));
    if (const auto* invalid = std::get_if<QString>(&customer))
        return SimResponse::message(400, *invalid);
    // The body has been checked by now, so a bad body for an unknown customer is answered with
    // 400, not 404.
    const qint64 id = request.idParam().value_or(-1);
    if (!data.update(kCustomers, id, std::get<QJsonObject>(customer)))
        return SimResponse::message(404, QStringLiteral("Cliente no encontrado"));
    // The find can be dereferenced because the update has just succeeded on this id.
    return SimResponse::data(*data.find(kCustomers, id));
}

} // namespace

void addCustomerRoutes(SimRouter& router, BackOfficeData& data)
{
    BackOfficeData* d = &data;
    router.add(QStringLiteral("POST"), QStringLiteral("/customers/search"),
               [d](const SimRequest& r) { return searchCustomers(*d, r); });
    router.add(QStringLiteral("POST"), QStringLiteral("/customers"), [d](const SimRequest& r) { return createCustomer(*d, r); });
    router.add(QStringLiteral("PUT"), QStringLiteral("/customers/{id}"),
               [d](const SimRequest& r) { return update(*d, r); });
}
