/*
 * Reads and writes one access entry; both keys are required on reading, so a missing "allowed" is
 * not quietly taken as a refusal.
 */
#include "model/staff/employee_access.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

EmployeeAccess EmployeeAccess::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    EmployeeAccess a;
    a.restaurantId = r.requiredInt(QStringLiteral("restaurantId"));
    a.allowed = r.requiredBool(QStringLiteral("allowed"));
    return a;
}

QJsonObject EmployeeAccess::toJson() const
{
    return fieldsToJson(*this);
}
