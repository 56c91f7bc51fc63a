#include "model/catalog/modifier.h"

#include "model/fields/copy_with.h"
#include "model/json/json_reader.h"
#include "model/json/simd_json_object.h"
#include "model/json/json_value.h"

Modifier Modifier::withOptions(const QList<ModifierOption>& newOptions) const
{
    return copyWith(*this, &Modifier::options, newOptions);
}

namespace {

template <class Object>
Modifier readModifier(const BasicJsonReader<Object>& r)
{
    Modifier m;
    m.id = r.requiredId(QStringLiteral("id"));
    m.categoryId = r.requiredInt(QStringLiteral("categoryId"));
    m.name = r.requiredSharedText(QStringLiteral("name"));
    m.options = r.requiredList(QStringLiteral("options"),
                               [](const Object& option) { return ModifierOption::fromJson(option); });
    return m;
}

} // namespace

Modifier Modifier::fromJson(const QJsonObject& json)
{
    return readModifier(JsonReader(json));
}

Modifier Modifier::fromJson(const SimdJsonObject& json)
{
    return readModifier(BasicJsonReader<SimdJsonObject>(json));
}

QJsonObject Modifier::toJson() const
{
    return fieldsToJson(*this);
}
