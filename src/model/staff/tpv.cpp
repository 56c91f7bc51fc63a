/*
 * Reads terminals from the server's list, writes them, and makes copies bound to another shift or
 * to none.
 */
#include "model/staff/tpv.h"

#include "model/fields/copy_with.h"
#include "model/json/json_reader.h"
#include "model/json/json_value.h"

Tpv Tpv::withCurrentShiftId(std::optional<qint64> shiftId) const
{
    return copyWith(*this, &Tpv::currentShiftId, shiftId);
}

Tpv Tpv::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Tpv t;
    t.id = r.requiredId(QStringLiteral("id"));
    t.name = r.requiredText(QStringLiteral("name"));
    t.restaurantId = r.intOr(QStringLiteral("restaurantId"), 0);
    t.active = r.requiredBool(QStringLiteral("active"));
    const auto shifts = r.requiredList(QStringLiteral("shifts"), [](const QJsonObject& o) { return o; });
    // Only the first shift counts: ids 7 and 5 in that order give 7. An empty list must skip
    // first(), and leaves the terminal without a shift.
    if (!shifts.isEmpty())
        t.currentShiftId = JsonReader(shifts.first()).optionalInt(QStringLiteral("id"));
    return t;
}

QJsonObject Tpv::toJson() const
{
    return fieldsToJson(*this);
}
