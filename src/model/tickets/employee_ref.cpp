/*
 * Reads and writes the short id-and-name form of an employee; both are required, and
 * Receipt::fromJson relies on this reader.
 */
#include "model/tickets/employee_ref.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

EmployeeRef EmployeeRef::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    EmployeeRef e;
    e.id = r.requiredId(QStringLiteral("id"));
    e.name = r.requiredText(QStringLiteral("name"));
    return e;
}

QJsonObject EmployeeRef::toJson() const
{
    return fieldsToJson(*this);
}
