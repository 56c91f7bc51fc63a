/*
 * Signs accounts in and serves restaurants, TPVs and their printers. Sign-in checks the
 * credentials against the accounts table and hands out a token; it is the one route here
 * registered as public. The others read or write a table and answer through views, so stored rows
 * are shaped before they leave. Handlers return their refusals directly, and the kind chosen
 * (message, error or refusal) varies by endpoint, so keep it when changing one.
 */
#include "back_office_data.h"
#include "routes/route_groups.h"
#include "routes/views.h"
#include "sim_router.h"

#include <QJsonArray>

namespace {

const QString kAccounts = QStringLiteral("accounts");
const QString kRestaurants = QStringLiteral("restaurants");
const QString kTpvs = QStringLiteral("tpvs");
const QString kPrinters = QStringLiteral("printers");

SimResponse signIn(BackOfficeData& data, const SimRequest& request)
{
    const QByteArray header = request.header("authorization");
    // One text serves all failures below, so the answer does not tell a malformed header from an
    // unknown email or a wrong password.
    const QString refused = QStringLiteral("Correo electrónico o contraseña incorrectos");
    if (!header.startsWith("Basic "))
        return SimResponse::message(401, refused);
    // The text after the six characters of "Basic " is base64 of "email:password". Strict decoding
    // makes a stray character an error, where the default would skip it and decode the rest.
    const auto decoded = QByteArray::fromBase64Encoding(header.mid(6).trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype colon = decoded.decoded.indexOf(':');
    // The first colon separates the two parts, so a password may contain colons: "ana:x:y" gives
    // the email "ana" and the password "x:y". With no colon at all there is nothing to split.
    if (!decoded || colon < 0)
        return SimResponse::message(401, refused);
    const QString email = QString::fromUtf8(decoded.decoded.left(colon));
    const QString password = QString::fromUtf8(decoded.decoded.mid(colon + 1));
    for (const QJsonValue& value : data.rows(kAccounts)) {
        const QJsonObject account = value.toObject();
        // The email matches in any case, the password must match exactly. A row that fails either
        // test is passed over and the search goes on.
        if (account.value(QStringLiteral("email")).toString().compare(email, Qt::CaseInsensitive) != 0
            || account.value(QStringLiteral("password")).toString() != password)
            continue;
        // Built key by key so that the password in the account row does not go out with the
        // answer.
        const QJsonObject user{{QStringLiteral("id"), account.value(QStringLiteral("id"))},
                               {QStringLiteral("email"), account.value(QStringLiteral("email"))},
                               {QStringLiteral("name"), account.value(QStringLiteral("name"))}};
        // The token is issued only once an account has matched. User and token are passed to json
        // as the top-level object, while the other handlers here use data.
        return SimResponse::json(QJsonObject{{QStringLiteral("user"), user},
                                             {QStringLiteral("token"), data.issueToken()}});
    }
    return SimResponse::message(401, refused);
}

SimResponse restaurantList(const BackOfficeData& data)
{
    QJsonArray list;
    // The false stands where restaurantDetail passes withImages, so the list does not ask for
    // images.
    for (const QJsonValue& row : data.rows(kRestaurants))
        list.append(views::restaurant(row.toObject(), false));
    return SimResponse::data(list);
}

SimResponse restaurantDetail(const BackOfficeData& data, const SimRequest& request)
{
    const auto row = data.find(kRestaurants, request.idParam().value_or(-1));
    if (!row)
        return SimResponse::message(404, QStringLiteral("Restaurante no encontrado"));
    // Just the exact text "true" asks for images; "1", "TRUE" or a missing parameter does not.
    const bool withImages = request.query.queryItemValue(QStringLiteral("images")) == QStringLiteral("true");
    return SimResponse::data(views::restaurant(*row, withImages));
}

SimResponse tpvList(const BackOfficeData& data)
{
    QJsonArray list;
    for (const QJsonValue& row : data.rows(kTpvs))
        list.append(views::tpv(data, row.toObject()));
    return SimResponse::data(list);
}

SimResponse tpvDetail(const BackOfficeData& data, const SimRequest& request)
{
    const auto row = data.find(kTpvs, request.idParam().value_or(-1));
    // Read both for its printers ("error") and for its shift ("message").
    if (!row)
        return SimResponse::refusal(404, QStringLiteral("TPV no encontrado"));
    // The detail is the same view as in the list, with the printers added below.
    QJsonObject view = views::tpv(data, *row);
    QJsonArray printers;
    for (const QJsonValue& printer : data.rows(kPrinters)) {
        // Each printer is listed by its id alone; the rest of it is served by the printer route.
        if (printer.toObject().value(QStringLiteral("tpvId")).toInteger() == row->value(QStringLiteral("id")).toInteger())
            printers.append(QJsonObject{{QStringLiteral("id"), printer.toObject().value(QStringLiteral("id"))}});
    }
    view.insert(QStringLiteral("printers"), printers);
    return SimResponse::data(view);
}

SimResponse tpvSetActive(BackOfficeData& data, const SimRequest& request)
{
    const auto body = request.jsonObject();
    // An absent key and a value of another type, such as 1 or "true", both fail isBool and get the
    // same refusal.
    if (!body || !body->value(QStringLiteral("active")).isBool())
        return SimResponse::error(400, QStringLiteral("El campo active es requerido"));
    const qint64 id = request.idParam().value_or(-1);
    // A new object is built with this one key, so anything else in the body is ignored.
    if (!data.update(kTpvs, id, {{QStringLiteral("active"), body->value(QStringLiteral("active"))}}))
        return SimResponse::error(404, QStringLiteral("TPV no encontrado"));
    // The row is read again so that the view shows the new state.
    return SimResponse::data(views::tpv(data, *data.find(kTpvs, id)));
}

// The printer body as the terminal sends it, or the text of what is wrong.
QString invalidPrinter(const std::optional<QJsonObject>& body)
{
    // Shared by create and update, so an update has to send all seven keys, not just those that
    // change. An empty text means the body fits and may be dereferenced.
    return views::invalidBody(body, {{QStringLiteral("name"), QJsonValue::String},
                                     {QStringLiteral("connectionType"), QJsonValue::String},
                                     {QStringLiteral("connectionData"), QJsonValue::String},
                                     {QStringLiteral("canPrintReceipts"), QJsonValue::Bool},
                                     {QStringLiteral("canPrintOrders"), QJsonValue::Bool},
                                     {QStringLiteral("canPrintGraphics"), QJsonValue::Bool},
                                     {QStringLiteral("printReceiptsAutomatically"), QJsonValue::Bool}});
}

SimResponse printerDetail(const BackOfficeData& data, const SimRequest& request)
{
    const auto row = data.find(kPrinters, request.idParam().value_or(-1));
    if (!row)
        return SimResponse::error(404, QStringLiteral("Impresora no encontrada"));
    return SimResponse::data(views::withPrintingGroups(data, *row));
}

SimResponse printerCreate(BackOfficeData& data, const SimRequest& request)
{
    const qint64 tpvId = request.idParam(QStringLiteral("tpvId")).value_or(-1);
    // The TPV is in the path, so an unknown one is a 404 and is reported before the body is looked
    // at.
    if (!data.find(kTpvs, tpvId))
        return SimResponse::error(404, QStringLiteral("TPV no encontrado"));
    const auto body = request.jsonObject();
    if (const QString invalid = invalidPrinter(body); !invalid.isEmpty())
        return SimResponse::error(400, invalid);
    QJsonObject row = *body;
    // Set after copying the body, so the TPV of the path replaces any tpvId the body brings.
    row.insert(QStringLiteral("tpvId"), tpvId);
    return SimResponse::data(views::withPrintingGroups(data, data.insert(kPrinters, row)), 201);
}

SimResponse printerUpdate(BackOfficeData& data, const SimRequest& request)
{
    const auto body = request.jsonObject();
    // The body is checked before the printer is looked up, the reverse of printerCreate: a bad
    // body for an unknown printer gets 400.
    if (const QString invalid = invalidPrinter(body); !invalid.isEmpty())
        return SimResponse::error(400, invalid);
    const qint64 id = request.idParam().value_or(-1);
    if (!data.update(kPrinters, id, *body))
        return SimResponse::error(404, QStringLiteral("Impresora no encontrada"));
    // The successful update guarantees the row, so the find is dereferenced untested.
    return SimResponse::data(views::withPrintingGroups(data, *data.find(kPrinters, id)));
}

SimResponse printerDelete(BackOfficeData& data, const SimRequest& request)
{
    // A second delete of the same printer finds nothing to remove and is answered with 404.
    if (!data.remove(kPrinters, request.idParam().value_or(-1)))
        return SimResponse::error(404, QStringLiteral("Impresora no encontrada"));
    return SimResponse::ok();
}

} // namespace

void addSessionRoutes(SimRouter& router, BackOfficeData& data)
{
    using Access = SimRouter::Access;
    // Captured by value in each handler; the tables themselves are shared, so what one route
    // writes the next one reads.
    BackOfficeData* d = &data;
    // Public because this is where a caller obtains its token, so it cannot be asked for one.
    router.add(QStringLiteral("POST"), QStringLiteral("/auth/sign-in"),
               [d](const SimRequest& r) { return signIn(*d, r); }, Access::Public);
    router.add(QStringLiteral("GET"), QStringLiteral("/restaurants"),
               [d](const SimRequest&) { return restaurantList(*d); });
    router.add(QStringLiteral("GET"), QStringLiteral("/restaurants/{id}"),
               [d](const SimRequest& r) { return restaurantDetail(*d, r); });
    router.add(QStringLiteral("GET"), QStringLiteral("/tpv"), [d](const SimRequest&) { return tpvList(*d); });
    router.add(QStringLiteral("GET"), QStringLiteral("/tpv/{id}"),
               [d](const SimRequest& r) { return tpvDetail(*d, r); });
    router.add(QStringLiteral("PUT"), QStringLiteral("/tpv/{id}"),
               [d](const SimRequest& r) { return tpvSetActive(*d, r); });
    router.add(QStringLiteral("GET"), QStringLiteral("/tpv/printers/{id}"),
               [d](const SimRequest& r) { return printerDetail(*d, r); });
    // The last part of this path is the TPV that receives the printer, while in the other three
    // printer routes it is the printer's own id.
    router.add(QStringLiteral("POST"), QStringLiteral("/tpv/printers/{tpvId}"),
               [d](const SimRequest& r) { return printerCreate(*d, r); });
    router.add(QStringLiteral("PUT"), QStringLiteral("/tpv/printers/{id}"),
               [d](const SimRequest& r) { return printerUpdate(*d, r); });
    router.add(QStringLiteral("DELETE"), QStringLiteral("/tpv/printers/{id}"),
               [d](const SimRequest& r) { return printerDelete(*d, r); });
}
