/*
 * Reads one option through the shared key table and writes it back; id and name must be present,
 * while price and cost stay 0 when absent.
 */
#include "model/catalog/modifier_option.h"

#include "model/catalog/tree_fields.h"
#include "model/json/json_value.h"

ModifierOption ModifierOption::fromJson(const QJsonObject& json)
{
    ArticleFields::OptionScalars<QString> s;
    ArticleFields::readOption(s, TreeFields(JsonReader(json)));
    ModifierOption o;
    o.id = s.id;
    o.name = s.name;
    o.price = s.price;
    o.cost = s.cost;
    return o;
}


QJsonObject ModifierOption::toJson() const
{
    return fieldsToJson(*this);
}
