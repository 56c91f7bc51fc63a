/*
 * Reads a modifier group with its options, writes it, and copies it with other options.
 */
#include "model/catalog/modifier.h"

#include "model/fields/copy_with.h"
#include "model/catalog/tree_fields.h"
#include "model/json/json_value.h"

Modifier Modifier::withOptions(const QList<ModifierOption>& newOptions) const
{
    return copyWith(*this, &Modifier::options, newOptions);
}

Modifier Modifier::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    ArticleFields::ModifierScalars<QString> s;
    ArticleFields::readModifier(s, TreeFields(r));
    Modifier m;
    m.id = s.id;
    m.categoryId = s.categoryId;
    m.name = s.name;
    // Read after the group's own members, so a bad id is reported before a bad list. The key must
    // be there, and one bad option fails the whole group.
    m.options = r.requiredList(QLatin1String(ArticleFields::kOptions),
                               [](const QJsonObject& option) { return ModifierOption::fromJson(option); });
    return m;
}


QJsonObject Modifier::toJson() const
{
    return fieldsToJson(*this);
}
