/*
 * Serves the lists a terminal reads, the article search, and the screen devices, which it can also
 * create, change and delete. Plain lists go out straight from their table, while printing groups
 * and devices pass through views that shape the rows first. Article searches bypass the tables and
 * take a ready body from ArticleViews. Device writes share one body check and answer with the row
 * as the views show it.
 */
#include "back_office_data.h"
#include "routes/article_views.h"
#include "routes/route_groups.h"
#include "routes/views.h"
#include "sim_router.h"

#include <QJsonArray>

namespace {

const QString kGroups = QStringLiteral("printingGroups");
const QString kDevices = QStringLiteral("screenDevices");
const QString kTpvTable = QStringLiteral("tpvs");

SimResponse articleSearch(ArticleViews& articles, const SimRequest& request)
{
    const auto body = request.jsonObject();
    // A body is required, but its "search" may be absent: that reads as empty text and finds all
    // articles.
    if (!body)
        return SimResponse::error(400, QStringLiteral("Cuerpo inválido"));
    SimResponse response;
    // searchBody already returns the complete JSON text, so it is set as the body directly and no
    // JSON document is built.
    response.body = articles.searchBody(body->value(QStringLiteral("search")).toString());
    return response;
}

SimResponse groupDetail(const BackOfficeData& data, const SimRequest& request)
{
    // A path without a usable id is looked up as -1 and so ends in the same 404 as an unknown
    // group, provided no row has that id.
    const auto row = data.find(kGroups, request.idParam().value_or(-1));
    if (!row)
        return SimResponse::error(404, QStringLiteral("Grupo de impresión no encontrado"));
    return SimResponse::data(views::printingGroup(data, *row));
}

SimResponse devicesOfTpv(const BackOfficeData& data, const SimRequest& request)
{
    const qint64 tpvId = request.idParam(QStringLiteral("tpvId")).value_or(-1);
    QJsonArray list;
    for (const QJsonValue& row : data.rows(kDevices)) {
        // A device without a tpvId reads as 0, so it does not match the -1 used for an unusable
        // path id. An unknown TPV gets an empty list, not a 404.
        if (row.toObject().value(QStringLiteral("tpvId")).toInteger() == tpvId)
            list.append(views::withPrintingGroups(data, row.toObject()));
    }
    return SimResponse::data(list);
}

// The device body as the terminal sends it, or the text of what is wrong.
QString invalidDevice(const BackOfficeData& data, const std::optional<QJsonObject>& body)
{
    const QString invalid = views::invalidBody(body, {{QStringLiteral("name"), QJsonValue::String},
                                                      {QStringLiteral("idDevice"), QJsonValue::String},
                                                      {QStringLiteral("tpvId"), QJsonValue::Double},
                                                      {QStringLiteral("printingGroups"), QJsonValue::Array}});
    // The shape is checked first, since the lookup below dereferences the body.
    if (!invalid.isEmpty())
        return invalid;
    // toInteger falls back to -1 for a number that is not whole, so a tpvId of 2.5 is reported as
    // a TPV not found instead of being cut to 2.
    if (!data.find(kTpvTable, body->value(QStringLiteral("tpvId")).toInteger(-1)))
        return QStringLiteral("TPV no encontrado");
    return {};
}

SimResponse deviceCreate(BackOfficeData& data, const SimRequest& request)
{
    const auto body = request.jsonObject();
    // An unknown TPV is answered with 400 here, as it is a wrong value in the body and not a wrong
    // path.
    if (const QString invalid = invalidDevice(data, body); !invalid.isEmpty())
        return SimResponse::error(400, invalid);
    return SimResponse::data(views::withPrintingGroups(data, data.insert(kDevices, *body)), 201);
}

SimResponse deviceUpdate(BackOfficeData& data, const SimRequest& request)
{
    const auto body = request.jsonObject();
    // Checked before the device is looked up, so a bad body wins over an unknown id. The TPV is
    // checked again because an update may move the device to another one.
    if (const QString invalid = invalidDevice(data, body); !invalid.isEmpty())
        return SimResponse::error(400, invalid);
    const qint64 id = request.idParam().value_or(-1);
    if (!data.update(kDevices, id, *body))
        return SimResponse::error(404, QStringLiteral("Dispositivo no encontrado"));
    // Safe to dereference after the successful update; reading the row back shows what is stored,
    // not what was sent.
    return SimResponse::data(views::withPrintingGroups(data, *data.find(kDevices, id)));
}

SimResponse deviceDelete(BackOfficeData& data, const SimRequest& request)
{
    // The removal itself tells whether the device existed, so no lookup is needed beforehand.
    if (!data.remove(kDevices, request.idParam().value_or(-1)))
        return SimResponse::error(404, QStringLiteral("Dispositivo no encontrado"));
    return SimResponse::ok();
}

} // namespace

void addReferenceRoutes(SimRouter& router, BackOfficeData& data, ArticleViews& articles)
{
    // Handlers keep this pointer, and the search route one to articles, so both objects must
    // outlive the routes.
    BackOfficeData* d = &data;
    // Lists served as the seed holds them.
    const std::pair<QString, QString> plainLists[] = {
        {QStringLiteral("/categories"), QStringLiteral("categories")},
        {QStringLiteral("/deliveryMethods"), QStringLiteral("deliveryMethods")},
        {QStringLiteral("/roles"), QStringLiteral("roles")},
        {QStringLiteral("/paymentMethods"), QStringLiteral("paymentMethods")},
    };
    // The table name is copied into each handler, because plainLists is local and gone by the time
    // a request arrives. To serve another table unchanged, add a pair above.
    for (const auto& [path, table] : plainLists) {
        router.add(QStringLiteral("GET"), path,
                   [d, table = table](const SimRequest&) { return SimResponse::data(d->rows(table)); });
    }
    // Although a search, it ignores the request body and returns the whole table.
    router.add(QStringLiteral("POST"), QStringLiteral("/employees/search"),
               [d](const SimRequest&) { return SimResponse::data(d->rows(QStringLiteral("employees"))); });
    router.add(QStringLiteral("POST"), QStringLiteral("/articles/search"),
               [views = &articles](const SimRequest& r) { return articleSearch(*views, r); });
    router.add(QStringLiteral("GET"), QStringLiteral("/printing-groups"),
               [d](const SimRequest&) { return SimResponse::data(views::printingGroups(*d, d->rows(kGroups))); });
    router.add(QStringLiteral("GET"), QStringLiteral("/printing-groups/{id}"),
               [d](const SimRequest& r) { return groupDetail(*d, r); });
    router.add(QStringLiteral("GET"), QStringLiteral("/screen-devices/tpv/{tpvId}"),
               [d](const SimRequest& r) { return devicesOfTpv(*d, r); });
    router.add(QStringLiteral("POST"), QStringLiteral("/screen-devices"),
               [d](const SimRequest& r) { return deviceCreate(*d, r); });
    router.add(QStringLiteral("PUT"), QStringLiteral("/screen-devices/{id}"),
               [d](const SimRequest& r) { return deviceUpdate(*d, r); });
    router.add(QStringLiteral("DELETE"), QStringLiteral("/screen-devices/{id}"),
               [d](const SimRequest& r) { return deviceDelete(*d, r); });
}
