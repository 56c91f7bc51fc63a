/*
 * Converts a customer from and to JSON, with separate key lists for the two directions.
 */
#include "model/staff/customer.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

// Only id and name are required; the other texts are read with textOr and no explicit fallback.
Customer Customer::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Customer c;
    c.id = r.requiredIdFromText(QStringLiteral("id"));
    c.name = r.requiredText(QStringLiteral("name"));
    c.code = r.textOr(QStringLiteral("code"));
    c.phone = r.textOr(QStringLiteral("phoneNumber"));
    c.email = r.textOr(QStringLiteral("email"));
    c.address = r.textOr(QStringLiteral("address"));
    c.postalCode = r.textOr(QStringLiteral("postalCode"));
    c.city = r.textOr(QStringLiteral("city"));
    c.state = r.textOr(QStringLiteral("state"));
    c.comments = r.textOr(QStringLiteral("comments"));
    return c;
}

QJsonObject Customer::toJson() const
{
    // The keys come from the names visited in fields(), so a member added there is written too.
    return fieldsToJson(*this);
}
