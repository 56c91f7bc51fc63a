/*
 * Reads and writes payment methods and tells cash by name.
 */
#include "model/catalog/payment_method.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

PaymentMethod PaymentMethod::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    PaymentMethod p;
    p.id = r.requiredId(QStringLiteral("id"));
    p.name = r.requiredText(QStringLiteral("name"));
    return p;
}

QJsonObject PaymentMethod::toJson() const
{
    return fieldsToJson(*this);
}

bool PaymentMethod::isCashName(const QString& methodName)
{
    // Matches anywhere in the name, so "Pago en efectivo" is cash too; an empty name is not.
    return methodName.trimmed().toLower().contains(QStringLiteral("efectivo"));
}
