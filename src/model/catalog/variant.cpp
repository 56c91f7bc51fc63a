/*
 * Builds a variant from an available item, whose own id is not used: variantId identifies the
 * variant. Choosing which items to take is left to the caller.
 */
#include "model/catalog/variant.h"

#include "model/fields/copy_with.h"
#include "model/catalog/tree_fields.h"
#include "model/json/json_value.h"

Variant Variant::withPrice(std::optional<double> newPrice) const
{
    return copyWith(*this, &Variant::price, newPrice);
}

Variant Variant::fromAvailableItem(const QJsonObject& json)
{
    const JsonReader r(json);
    ArticleFields::ItemScalars s;
    Variant v;
    ArticleFields::readItem(s, TreeFields(r), [&] {
        // Without a variant object the name stays empty; with one, its name is required.
        if (const auto variant = r.optionalObject(QLatin1String(ArticleFields::kVariant)))
            TreeFields(JsonReader(*variant))(ArticleFields::kVariantName, v.name);
    });
    v.id = s.variantId;
    v.price = s.price;
    v.hasVariablePrice = !v.price.has_value();
    return v;
}


QJsonObject Variant::toJson() const
{
    return fieldsToJson(*this);
}
