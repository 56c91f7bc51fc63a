#include "model/catalog/modifier_option.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

ModifierOption ModifierOption::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    ModifierOption o;
    o.id = r.requiredId(QStringLiteral("id"));
    o.name = r.requiredText(QStringLiteral("name"));
    o.price = r.numberOr(QStringLiteral("price"), 0);
    o.cost = r.numberOr(QStringLiteral("cost"), 0);
    return o;
}

QJsonObject ModifierOption::toJson() const
{
    return fieldsToJson(*this);
}
