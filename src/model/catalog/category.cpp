#include "model/catalog/category.h"

#include "model/json/json_reader.h"
#include "model/json/simd_json_object.h"
#include "model/json/json_value.h"

namespace {

template <class Object>
Category readCategory(const BasicJsonReader<Object>& r)
{
    Category c;
    c.id = r.requiredId(QStringLiteral("id"));
    c.name = r.requiredSharedText(QStringLiteral("name"));
    c.color = r.sharedTextOr(QStringLiteral("color"));
    return c;
}

} // namespace

Category Category::fromJson(const QJsonObject& json)
{
    return readCategory(JsonReader(json));
}

Category Category::fromJson(const SimdJsonObject& json)
{
    return readCategory(BasicJsonReader<SimdJsonObject>(json));
}

QJsonObject Category::toJson() const
{
    return fieldsToJson(*this);
}
