/*
 * Decodes a printing group with its nested categories and encodes it through fieldsToJson.
 * Printers and kitchen devices pass fromJson to listOr for their own groups.
 */
#include "model/printing/printing_group.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

PrintingGroup PrintingGroup::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    PrintingGroup g;
    g.id = r.requiredId(QStringLiteral("id"));
    g.name = r.requiredText(QStringLiteral("name"));
    g.categories = r.listOr(QStringLiteral("categories"), [](const QJsonObject& json) { return Category::fromJson(json); });
    return g;
}

QJsonObject PrintingGroup::toJson() const
{
    return fieldsToJson(*this);
}
