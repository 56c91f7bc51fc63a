/*
 * Serves the shift endpoints of the simulated back office: opening a shift on a terminal, closing
 * it, and reading one shift or a terminal's shifts. A handler checks the request step by step and
 * throws a Refusal at the first thing wrong, so the store is written only once the checks have
 * passed. A shift starts as an OPEN row with null closing fields, and closing fills those in, sets
 * CLOSED and gives the row its folio. Stored rows go out through shift_views::shift, except that
 * closing answers with the id alone.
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

const QString kShifts = QStringLiteral("shifts");
const QString kOpen = QStringLiteral("OPEN");
const QString kClosed = QStringLiteral("CLOSED");

// Checks that the posted keys have the wanted JSON types and hands back the body by value. The
// dereference at the end relies on invalidBody giving a message when the request has no JSON
// object.
QJsonObject bodyOrRefuse(const SimRequest& request,
                         std::initializer_list<std::pair<QString, QJsonValue::Type>> keys)
{
    const auto body = request.jsonObject();
    const QString invalid = views::invalidBody(body, keys);
    if (!invalid.isEmpty())
        throw Refusal{400, invalid};
    return *body;
}

// JSON numbers arrive as doubles, so an id has to be whole and at least 1: 3.0 passes, while 0 and
// 2.5 are refused. A missing key reads as 0 and is refused too.
qint64 idOrRefuse(const QJsonObject& body, const QString& key)
{
    const double value = body.value(key).toDouble();
    if (value < 1 || value != std::floor(value))
        throw Refusal{400, QStringLiteral("El campo %1 no es válido").arg(key)};
    return static_cast<qint64>(value);
}

// Zero is a valid amount, since a drawer may start empty; a negative or unreadable one is refused.
// The key serves only to name the field in the message.
qint64 centsOrRefuse(const QJsonValue& value, const QString& key)
{
    const auto cents = money::centsOf(value);
    if (!cents || *cents < 0)
        throw Refusal{400, QStringLiteral("El campo %1 no es válido").arg(key)};
    return *cents;
}

// Whatever is not CLOSED counts as open, so a row without a status still blocks its terminal and
// can still be closed.
bool isOpen(const QJsonObject& shift)
{
    return shift.value(QStringLiteral("status")).toString() != kClosed;
}

// A path id that cannot be read is looked up as -1, so it takes the same way as an id that matches
// no row.
SimResponse showShift(const BackOfficeData& data, const SimRequest& request)
{
    return SimResponse::data(shift_views::shift(data, shiftOrRefuse(data, request.idParam().value_or(-1))));
}

// Ids in the body that match nothing are answered with 400, not 404, because the path itself is
// right. The insert comes last, so a refused opening leaves no row behind.
SimResponse open(BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject body = bodyOrRefuse(request, {{QStringLiteral("restaurantId"), QJsonValue::Double},
                                                    {QStringLiteral("employeeId"), QJsonValue::Double},
                                                    {QStringLiteral("startAmount"), QJsonValue::Double},
                                                    {QStringLiteral("tpvId"), QJsonValue::Double}});
    const qint64 restaurantId = idOrRefuse(body, QStringLiteral("restaurantId"));
    const qint64 employeeId = idOrRefuse(body, QStringLiteral("employeeId"));
    const qint64 tpvId = idOrRefuse(body, QStringLiteral("tpvId"));
    const qint64 startCents = centsOrRefuse(body.value(QStringLiteral("startAmount")), QStringLiteral("startAmount"));
    rowOrRefuse(data, QStringLiteral("restaurants"), restaurantId, {400, QStringLiteral("Restaurante no encontrado")});
    rowOrRefuse(data, QStringLiteral("employees"), employeeId, {400, QStringLiteral("Empleado no encontrado")});
    // A terminal of another restaurant gets the same answer as one that does not exist.
    const auto tpv = data.find(QStringLiteral("tpvs"), tpvId);
    if (!tpv || tpv->value(QStringLiteral("restaurantId")).toInteger() != restaurantId)
        throw Refusal{400, QStringLiteral("Terminal no encontrada")};
    // Keeps the rule of one open shift per terminal. Closed shifts of the same terminal do not
    // matter, so the scan has to look at the status as well as the terminal.
    for (const QJsonValue& shift : data.rows(kShifts)) {
        if (shift.toObject().value(QStringLiteral("tpvId")).toInteger() == tpvId && isOpen(shift.toObject()))
            throw Refusal{400, QStringLiteral("La terminal ya tiene un turno abierto")};
    }

    // Taken once so that startTime and createdAt are equal.
    const QString now = shift_views::time(QDateTime::currentDateTimeUtc());
    // Amounts are stored as text made from whole cents. The null fields are the ones that end()
    // fills in; a null endTime also tells shift_views that the shift is still running, and a null
    // folio is passed over by nextFolio.
    const QJsonObject row = data.insert(kShifts, {{QStringLiteral("restaurantId"), restaurantId},
                                                  {QStringLiteral("tpvId"), tpvId},
                                                  {QStringLiteral("employeeId"), employeeId},
                                                  {QStringLiteral("startAmount"), money::text(startCents)},
                                                  {QStringLiteral("endAmount"), QJsonValue::Null},
                                                  {QStringLiteral("cashAmount"), money::text(0)},
                                                  {QStringLiteral("cardAmount"), money::text(0)},
                                                  {QStringLiteral("status"), kOpen},
                                                  {QStringLiteral("startTime"), now},
                                                  {QStringLiteral("endTime"), QJsonValue::Null},
                                                  {QStringLiteral("createdAt"), now},
                                                  {QStringLiteral("employeeClosedId"), QJsonValue::Null},
                                                  {QStringLiteral("folio"), QJsonValue::Null},
                                                  {QStringLiteral("amounts"), QJsonArray()}});
    return SimResponse::data(shift_views::shift(data, row), 201);
}

// The restaurant's highest closing number, plus one.
qint64 nextFolio(const BackOfficeData& data, qint64 restaurantId)
{
    // A null folio reads as 0 and so cannot raise the result: folios 4, null and 7 give 8, and a
    // restaurant that has closed no shift yet gets 1. Other restaurants' shifts are skipped, so
    // the same number may occur in two restaurants.
    qint64 next = 1;
    for (const QJsonValue& value : data.rows(kShifts)) {
        const QJsonObject shift = value.toObject();
        if (shift.value(QStringLiteral("restaurantId")).toInteger() == restaurantId)
            next = std::max(next, shift.value(QStringLiteral("folio")).toInteger() + 1);
    }
    return next;
}

// Rebuilds the entries with just paymentMethod and amount, so further posted keys are dropped. One
// bad entry refuses the whole closing; an empty array is accepted and stays empty.
QJsonArray closingAmounts(const QJsonArray& posted)
{
    QJsonArray amounts;
    for (const QJsonValue& value : posted) {
        const QJsonObject entry = value.toObject();
        if (!value.isObject() || !entry.value(QStringLiteral("amount")).isDouble()
            || !entry.value(QStringLiteral("paymentMethod")).isString())
            throw Refusal{400, QStringLiteral("El campo amounts no es válido")};
        amounts.append(QJsonObject{
            {QStringLiteral("paymentMethod"), entry.value(QStringLiteral("paymentMethod"))},
            {QStringLiteral("amount"), money::text(centsOrRefuse(entry.value(QStringLiteral("amount")),
                                                                 QStringLiteral("amounts")))}});
    }
    return amounts;
}

// The shift is looked up before the body is read, so an unknown id gives 404 even with a bad body.
// A closed shift is refused after the body check, which keeps its folio and amounts from being
// overwritten by a second closing.
SimResponse end(BackOfficeData& data, const SimRequest& request)
{
    const QJsonObject shift = shiftOrRefuse(data, request.idParam().value_or(-1));
    const QJsonObject body = bodyOrRefuse(request, {{QStringLiteral("endAmount"), QJsonValue::Double},
                                                    {QStringLiteral("cashAmount"), QJsonValue::Double},
                                                    {QStringLiteral("cardAmount"), QJsonValue::Double},
                                                    {QStringLiteral("employeeId"), QJsonValue::Double},
                                                    {QStringLiteral("amounts"), QJsonValue::Array}});
    if (!isOpen(shift))
        throw Refusal{400, QStringLiteral("El turno ya está cerrado")};
    const qint64 employeeId = idOrRefuse(body, QStringLiteral("employeeId"));
    rowOrRefuse(data, QStringLiteral("employees"), employeeId, {400, QStringLiteral("Empleado no encontrado")});
    // Collects the closing fields first and writes them in one update, so a refusal thrown while
    // they are being built leaves the shift open and unchanged.
    QJsonObject changes;
    // The posted names are also the names in the stored row, so one loop can check and convert the
    // three amounts.
    for (const char* key : {"endAmount", "cashAmount", "cardAmount"}) {
        const QString name = QLatin1String(key);
        changes.insert(name, money::text(centsOrRefuse(body.value(name), name)));
    }
    changes.insert(QStringLiteral("amounts"), closingAmounts(body.value(QStringLiteral("amounts")).toArray()));
    // The employee who closes may differ from the one who opened; employeeId in the row is left
    // alone.
    changes.insert(QStringLiteral("employeeClosedId"), employeeId);
    changes.insert(QStringLiteral("status"), kClosed);
    changes.insert(QStringLiteral("endTime"), shift_views::time(QDateTime::currentDateTimeUtc()));
    // Has to be worked out before the update. This shift's own folio is still null then, so it
    // does not count towards its own number.
    changes.insert(QStringLiteral("folio"), nextFolio(data, shift.value(QStringLiteral("restaurantId")).toInteger()));
    const QJsonValue id = shift.value(QStringLiteral("id"));
    data.update(kShifts, id.toInteger(), changes);
    return SimResponse::data(QJsonObject{{QStringLiteral("id"), id}});
}

// The terminal is part of the path here, so an unknown one is a 404, unlike in open(). A known
// terminal without shifts gives an empty array, and open and closed shifts are listed alike.
SimResponse ofTpv(const BackOfficeData& data, const SimRequest& request)
{
    const qint64 tpvId = request.idParam(QStringLiteral("tpvId")).value_or(-1);
    rowOrRefuse(data, QStringLiteral("tpvs"), tpvId, {404, QStringLiteral("Terminal no encontrada")});
    QJsonArray shifts;
    for (const QJsonValue& shift : data.rows(kShifts)) {
        if (shift.toObject().value(QStringLiteral("tpvId")).toInteger() == tpvId)
            shifts.append(shift_views::shift(data, shift.toObject()));
    }
    return SimResponse::data(shifts);
}

} // namespace

void addShiftRoutes(SimRouter& router, BackOfficeData& data)
{
    // The handlers copy this pointer and run after the function has returned, so the store has to
    // outlive them.
    BackOfficeData* d = &data;
    // Wraps a handler so that its refusals are answered through SimResponse::refusal; the ticket
    // routes pass SimResponse::error instead.
    const auto refusing = [](auto handler) { return refusingWith(&SimResponse::refusal, handler); };
    router.add(QStringLiteral("POST"), QStringLiteral("/shifts"), refusing([d](const SimRequest& r) { return open(*d, r); }));
    // Before "/shifts/{id}", which would take "end" or "tpv" for an id.
    router.add(QStringLiteral("POST"), QStringLiteral("/shifts/end/{id}"),
               refusing([d](const SimRequest& r) { return end(*d, r); }));
    router.add(QStringLiteral("GET"), QStringLiteral("/shifts/tpv/{tpvId}"),
               refusing([d](const SimRequest& r) { return ofTpv(*d, r); }));
    router.add(QStringLiteral("GET"), QStringLiteral("/shifts/{id}"), refusing([d](const SimRequest& r) { return showShift(*d, r); }));
}
