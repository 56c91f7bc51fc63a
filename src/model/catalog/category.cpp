#include "model/catalog/category.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

Category Category::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Category c;
    c.id = r.requiredId(QStringLiteral("id"));
    c.name = r.requiredText(QStringLiteral("name"));
    c.color = r.textOr(QStringLiteral("color"));
    return c;
}

QJsonObject Category::toJson() const
{
    return fieldsToJson(*this);
}
