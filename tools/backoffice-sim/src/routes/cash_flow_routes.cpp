/*
 * Lists, records and cancels the cash movements of a shift. Handlers check their input step by
 * step and throw a Refusal at the first thing wrong; the wrapper applied at registration turns it
 * into a response. Writes come after the last check, so a refused request leaves the tables as
 * they were.
 */
#include "back_office_data.h"
#include "routes/money.h"
#include "routes/refusing.h"
#include "routes/route_groups.h"
#include "routes/shift_views.h"
#include "routes/views.h"
#include "sim_router.h"

#include <QDateTime>

#include <cmath>

namespace {

using shift_views::shiftOrRefuse;
using ticket_lines::Refusal;

const QString kCashFlows = QStringLiteral("cashFlows");

// Cash moves only while the shift is open.
void refuseClosed(const QJsonObject& shift)
{
    // A shift whose status is missing or anything other than CLOSED counts as open.
    if (shift.value(QStringLiteral("status")).toString() == QStringLiteral("CLOSED"))
        throw Refusal{400, QStringLiteral("El turno está cerrado")};
}

SimResponse ofShift(const BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject shift = shiftOrRefuse(data, request.idParam(QStringLiteral("shiftId")).value_or(-1));
    return SimResponse::data(shift_views::cashFlows(data, shift.value(QStringLiteral("id")).toInteger()));
}

SimResponse createCashFlow(BackOfficeData& data, const SimRequest& request)
{
    const auto body = request.jsonObject();
    const QString invalid = views::invalidBody(body, {{QStringLiteral("shiftId"), QJsonValue::Double},
                                                      {QStringLiteral("amount"), QJsonValue::Double},
                                                      {QStringLiteral("type"), QJsonValue::String},
                                                      {QStringLiteral("comments"), QJsonValue::String}});
    // The body is dereferenced from here on, so this check has to come first and must also refuse
    // an absent body.
    if (!invalid.isEmpty())
        throw Refusal{400, invalid};
    const QString type = body->value(QStringLiteral("type")).toString();
    if (type != QStringLiteral("deposit") && type != QStringLiteral("outflow"))
        throw Refusal{400, QStringLiteral("El campo type no es válido")};
    const auto cents = money::centsOf(body->value(QStringLiteral("amount")));
    // The sign is tested after rounding to cents, so 0.004 becomes 0 and is refused like a
    // negative amount. The direction of the movement is told by type, not by the sign.
    if (!cents || *cents <= 0)
        throw Refusal{400, QStringLiteral("El campo amount no es válido")};
    const double shiftId = body->value(QStringLiteral("shiftId")).toDouble();
    // JSON numbers arrive as doubles; without this test the cast below would cut 3.5 to 3 and book
    // the cash on another shift.
    if (shiftId != std::floor(shiftId))
        throw Refusal{400, QStringLiteral("El campo shiftId no es válido")};
    const QJsonObject shift = shiftOrRefuse(data, static_cast<qint64>(shiftId));
    refuseClosed(shift);
    // The amount is stored as text made from the rounded cents: 150 becomes 15000 cents and is
    // kept as "150.00".
    const QJsonObject flow = data.insert(
        kCashFlows, {{QStringLiteral("shiftId"), shift.value(QStringLiteral("id"))},
                     {QStringLiteral("amount"), money::text(*cents)},
                     {QStringLiteral("type"), type},
                     {QStringLiteral("comments"), body->value(QStringLiteral("comments"))},
                     {QStringLiteral("createdAt"), shift_views::time(QDateTime::currentDateTimeUtc())},
                     {QStringLiteral("disabled"), false}});
    return SimResponse::data(flow, 201);
}

// A deleted cash flow stays, disabled, so that the shift still shows it.
SimResponse disable(BackOfficeData& data, const SimRequest& request)
{
    const qint64 id = request.idParam().value_or(-1);
    const QJsonObject flow = rowOrRefuse(data, kCashFlows, id, {404, QStringLiteral("Movimiento no encontrado")});
    // Tested before the shift, so a movement that is already cancelled gets this answer even when
    // its shift has closed since.
    if (flow.value(QStringLiteral("disabled")).toBool())
        throw Refusal{400, QStringLiteral("El movimiento ya está cancelado")};
    refuseClosed(shiftOrRefuse(data, flow.value(QStringLiteral("shiftId")).toInteger(-1)));
    data.update(kCashFlows, id, {{QStringLiteral("disabled"), true}});
    // Read again after the update, because flow still holds the row as it was before it was
    // disabled.
    return SimResponse::data(*data.find(kCashFlows, id));
}

} // namespace

void addCashFlowRoutes(SimRouter& router, BackOfficeData& data)
{
    // The handlers copy this pointer, not the tables, so data must outlive the routes added here.
    BackOfficeData* d = &data;
    // Handlers in this group throw their refusals, so a new route must be wrapped as well, or the
    // exception would leave the handler unanswered.
    const auto refusing = [](auto handler) { return refusingWith(&SimResponse::refusal, handler); };
    router.add(QStringLiteral("GET"), QStringLiteral("/cashFlows/shift/{shiftId}"),
               refusing([d](const SimRequest& r) { return ofShift(*d, r); }));
    router.add(QStringLiteral("POST"), QStringLiteral("/cashFlows"),
               refusing([d](const SimRequest& r) { return createCashFlow(*d, r); }));
    router.add(QStringLiteral("DELETE"), QStringLiteral("/cashFlows/{id}"),
               refusing([d](const SimRequest& r) { return disable(*d, r); }));
}
