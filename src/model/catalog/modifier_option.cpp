#include "model/catalog/modifier_option.h"

#include "model/json/json_reader.h"
#include "model/json/simd_json_object.h"
#include "model/json/json_value.h"

namespace {

template <class Object>
ModifierOption readModifierOption(const BasicJsonReader<Object>& r)
{
    ModifierOption o;
    o.id = r.requiredId(QStringLiteral("id"));
    o.name = r.requiredSharedText(QStringLiteral("name"));
    o.price = r.numberOr(QStringLiteral("price"), 0);
    o.cost = r.numberOr(QStringLiteral("cost"), 0);
    return o;
}

} // namespace

ModifierOption ModifierOption::fromJson(const QJsonObject& json)
{
    return readModifierOption(JsonReader(json));
}

ModifierOption ModifierOption::fromJson(const SimdJsonObject& json)
{
    return readModifierOption(BasicJsonReader<SimdJsonObject>(json));
}

QJsonObject ModifierOption::toJson() const
{
    return fieldsToJson(*this);
}
