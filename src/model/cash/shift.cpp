/*
 * Reads a shift with its nested employees, cash flows and totals from JSON, and writes it in two
 * forms that differ in their keys. Both writers start from the struct's field list and then remove
 * or replace the entries whose key or shape must differ. Equality covers the nested values too,
 * and the header's isEmpty relies on it.
 */
#include "model/cash/shift.h"

#include "model/fields/time_equality.h"
#include "model/json/json_reader.h"
#include "model/json/json_value.h"

#include <tuple>

namespace {

// A missing date stays empty; one that is present keeps its instant and becomes local time.
std::optional<QDateTime> shiftDate(const JsonReader& r, const QString& key)
{
    const auto value = r.optionalShiftDate(key);
    return value ? std::optional<QDateTime>(value->toLocalTime()) : std::nullopt;
}

// Nobody having closed the shift is written as an explicit null, so the key is present either way.
QJsonValue shiftEmployeeJson(const std::optional<Employee>& employee)
{
    return employee ? QJsonValue(employee->toShiftJson()) : QJsonValue(QJsonValue::Null);
}

} // namespace

Shift Shift::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Shift s;
    s.id = r.requiredId(QStringLiteral("id"));
    s.folio = r.optionalInt(QStringLiteral("folio"));
    s.employee = Employee::fromShiftJson(r.requiredObject(QStringLiteral("employee")));
    // The terminal comes nested or flat: {"tpv": {"id": 3}} and {"tpvId": 3} both give 3. The
    // nested form wins when both are there, and one of them is required.
    if (const auto tpv = r.optionalObject(QStringLiteral("tpv")))
        s.tpvId = JsonReader(*tpv).requiredId(QStringLiteral("id"));
    else
        s.tpvId = r.requiredInt(QStringLiteral("tpvId"));
    s.restaurantId = r.requiredInt(QStringLiteral("restaurantId"));
    s.startAmount = r.requiredAmount(QStringLiteral("startAmount"));
    // Replaces the member's default of 0.0, so an absent closing amount stays distinct from a zero
    // one.
    s.endAmount = r.optionalAmount(QStringLiteral("endAmount"));
    s.cashAmount = r.requiredAmount(QStringLiteral("cashAmount"));
    s.cardAmount = r.requiredAmount(QStringLiteral("cardAmount"));
    s.status = r.textOr(QStringLiteral("status"));
    s.startTime = shiftDate(r, QStringLiteral("startTime"));
    s.endTime = shiftDate(r, QStringLiteral("endTime"));
    s.createdAt = shiftDate(r, QStringLiteral("createdAt"));
    if (const auto closedBy = r.optionalObject(QStringLiteral("employeeClosed")))
        s.employeeClosed = Employee::fromShiftJson(*closedBy);
    s.cashFlows = r.listOr(QStringLiteral("cashFlows"), &CashFlow::fromShiftJson);
    s.amounts = r.listOr(QStringLiteral("amounts"), &ShiftClosingAmount::fromJson);
    s.payments = r.listOr(QStringLiteral("payments"), &ShiftPaymentTotal::fromJson);
    return s;
}

QJsonObject Shift::toJson() const
{
    // Opening cash of 50 leaves as "startAmount" and returns as "starAmount": 50; the folio is
    // dropped without a replacement. "employee" needs no removal, since insert overwrites an
    // existing key.
    QJsonObject out = fieldsToJson(*this);
    out.remove(QStringLiteral("folio"));
    out.remove(QStringLiteral("startAmount"));
    out.remove(QStringLiteral("employeeClosed"));
    out.insert(QStringLiteral("employee"), employee.toShiftJson());
    out.insert(QStringLiteral("starAmount"), startAmount);
    out.insert(QStringLiteral("endEmployee"), shiftEmployeeJson(employeeClosed));
    return out;
}

QJsonObject Shift::toModelJson() const
{
    QJsonObject out = fieldsToJson(*this);
    out.remove(QStringLiteral("tpvId"));
    // The nested shape is the one fromJson looks for first.
    out.insert(QStringLiteral("tpv"), QJsonObject{{QStringLiteral("id"), tpvId}});
    out.insert(QStringLiteral("employee"), employee.toShiftJson());
    out.insert(QStringLiteral("employeeClosed"), shiftEmployeeJson(employeeClosed));
    return out;
}

bool Shift::operator==(const Shift& o) const
{
    const auto compared = [](const Shift& s) {
        // The lists compare element by element, so the same cash flows in another order make the
        // shifts unequal.
        return std::tie(s.id, s.employee, s.tpvId, s.restaurantId, s.startAmount, s.endAmount, s.cashAmount,
                        s.cardAmount, s.status, s.employeeClosed, s.cashFlows, s.folio, s.amounts, s.payments);
    };
    return compared(*this) == compared(o) && sameTime(startTime, o.startTime) && sameTime(endTime, o.endTime)
        && sameTime(createdAt, o.createdAt);
}
