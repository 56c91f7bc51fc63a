#include "model/catalog/variant.h"

#include "model/fields/copy_with.h"
#include "model/json/json_reader.h"
#include "model/json/json_value.h"

Variant Variant::withPrice(std::optional<double> newPrice) const
{
    return copyWith(*this, &Variant::price, newPrice);
}

Variant Variant::fromAvailableItem(const QJsonObject& json)
{
    const JsonReader r(json);
    Variant v;
    v.id = r.requiredId(QStringLiteral("variantId"));
    if (const auto variant = r.optionalObject(QStringLiteral("variant"))) {
        const JsonReader inner(*variant);
        v.name = inner.requiredText(QStringLiteral("name"));
    }
    v.price = r.optionalAmount(QStringLiteral("price"));
    v.hasVariablePrice = !v.price.has_value();
    return v;
}

QJsonObject Variant::toJson() const
{
    return fieldsToJson(*this);
}
