/*
 * Reads and writes an order type; all three keys are required, so a missing isDefault is refused
 * and not taken as false.
 */
#include "model/catalog/delivery_method.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

DeliveryMethod DeliveryMethod::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    DeliveryMethod d;
    d.id = r.requiredId(QStringLiteral("id"));
    d.name = r.requiredText(QStringLiteral("name"));
    d.isDefault = r.requiredBool(QStringLiteral("isDefault"));
    return d;
}

QJsonObject DeliveryMethod::toJson() const
{
    return fieldsToJson(*this);
}
