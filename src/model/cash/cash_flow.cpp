/*
 * Reads a cash flow from either of two JSON shapes, writes it back through the struct's field list
 * and compares two of them. Both readers share the type lookup and turn the creation time into
 * local time, so a cash flow has the same form whichever one made it.
 */
#include "model/cash/cash_flow.h"

#include "model/fields/copy_with.h"
#include "model/fields/time_equality.h"
#include "model/json/json_reader.h"
#include "model/json/json_value.h"

#include <tuple>

namespace {

// An empty name means no type and skips the lookup, so enumNamed only gets names with text in
// them.
CashFlowType typeNamed(const JsonReader& r, const QString& name)
{
    return name.isEmpty() ? CashFlowType::none : r.enumNamed<CashFlowType>(QStringLiteral("type"), name);
}

} // namespace

CashFlow CashFlow::disabledCopy() const
{
    return copyWith(*this, &CashFlow::disabled, true);
}

CashFlow CashFlow::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    CashFlow c;
    c.id = r.requiredId(QStringLiteral("id"));
    c.shiftId = r.intOr(QStringLiteral("shiftId"), 0);
    c.amount = r.requiredAmount(QStringLiteral("amount"));
    c.type = typeNamed(r, r.requiredText(QStringLiteral("type")));
    c.comments = r.requiredText(QStringLiteral("comments"));
    // The instant stays the same, but equality also looks at whether a time is in UTC, so both
    // readers must convert.
    c.createdAt = r.requiredIsoDate(QStringLiteral("createdAt")).toLocalTime();
    c.disabled = r.boolOr(QStringLiteral("disabled"), false);
    return c;
}

CashFlow CashFlow::fromShiftJson(const QJsonObject& json)
{
    const JsonReader r(json);
    CashFlow c;
    c.id = r.requiredId(QStringLiteral("id"));
    c.shiftId = r.requiredInt(QStringLiteral("shiftId"));
    c.amount = r.requiredAmount(QStringLiteral("amount"));
    c.type = typeNamed(r, r.textOr(QStringLiteral("type")));
    c.comments = r.requiredText(QStringLiteral("comments"));
    c.createdAt = r.requiredShiftDate(QStringLiteral("createdAt")).toLocalTime();
    c.disabled = r.boolOr(QStringLiteral("disabled"), false);
    return c;
}

QJsonObject CashFlow::toJson() const
{
    return fieldsToJson(*this);
}

bool CashFlow::operator==(const CashFlow& o) const
{
    const auto compared = [](const CashFlow& c) {
        return std::tie(c.id, c.shiftId, c.amount, c.type, c.comments, c.disabled);
    };
    // The time stays out of the tuple because QDateTime's own comparison looks at the instant
    // alone.
    return compared(*this) == compared(o) && sameTime(createdAt, o.createdAt);
}
