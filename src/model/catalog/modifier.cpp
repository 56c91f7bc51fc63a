#include "model/catalog/modifier.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

Modifier Modifier::withOptions(const QList<ModifierOption>& newOptions) const
{
    Modifier copy = *this;
    copy.options = newOptions;
    return copy;
}

Modifier Modifier::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Modifier m;
    m.id = r.requiredInt(QStringLiteral("id"));
    m.categoryId = r.requiredInt(QStringLiteral("categoryId"));
    m.name = r.requiredText(QStringLiteral("name"));
    const QString options = QStringLiteral("options");
    m.options = r.readList(options, r.requiredArray(options), &ModifierOption::fromJson);
    return m;
}

QJsonObject Modifier::toJson() const
{
    return fieldsToJson(*this);
}
