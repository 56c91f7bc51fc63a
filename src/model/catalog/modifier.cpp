#include "model/catalog/modifier.h"

#include "model/fields/copy_with.h"
#include "model/json/json_reader.h"
#include "model/json/json_value.h"

Modifier Modifier::withOptions(const QList<ModifierOption>& newOptions) const
{
    return copyWith(*this, &Modifier::options, newOptions);
}

Modifier Modifier::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Modifier m;
    m.id = r.requiredId(QStringLiteral("id"));
    m.categoryId = r.requiredInt(QStringLiteral("categoryId"));
    m.name = r.requiredText(QStringLiteral("name"));
    m.options = r.requiredList(QStringLiteral("options"), &ModifierOption::fromJson);
    return m;
}

QJsonObject Modifier::toJson() const
{
    return fieldsToJson(*this);
}
