#include "model/catalog/variant.h"

#include "model/fields/copy_with.h"
#include "model/json/json_reader.h"
#include "model/json/simd_json_object.h"
#include "model/json/json_value.h"

Variant Variant::withPrice(std::optional<double> newPrice) const
{
    return copyWith(*this, &Variant::price, newPrice);
}

namespace {

template <class Object>
Variant readVariant(const BasicJsonReader<Object>& r)
{
    Variant v;
    v.id = r.requiredId(QStringLiteral("variantId"));
    if (const auto variant = r.optionalObject(QStringLiteral("variant"))) {
        const BasicJsonReader<Object> inner(*variant);
        v.name = inner.requiredSharedText(QStringLiteral("name"));
    }
    v.price = r.optionalAmount(QStringLiteral("price"));
    v.hasVariablePrice = !v.price.has_value();
    return v;
}

} // namespace

Variant Variant::fromAvailableItem(const QJsonObject& json)
{
    return readVariant(JsonReader(json));
}

Variant Variant::fromAvailableItem(const SimdJsonObject& json)
{
    return readVariant(BasicJsonReader<SimdJsonObject>(json));
}

QJsonObject Variant::toJson() const
{
    return fieldsToJson(*this);
}
