/*
 * Reads a category through the shared key table and writes it by its field list.
 */
#include "model/catalog/category.h"

#include "model/catalog/tree_fields.h"
#include "model/json/json_value.h"

Category Category::fromJson(const QJsonObject& json)
{
    ArticleFields::CategoryScalars<QString> s;
    // TreeFields keeps a reference to the temporary reader, which lives until this whole call
    // ends.
    ArticleFields::readCategory(s, TreeFields(JsonReader(json)));
    Category c;
    c.id = s.id;
    c.name = s.name;
    c.color = s.color;
    return c;
}


QJsonObject Category::toJson() const
{
    return fieldsToJson(*this);
}
