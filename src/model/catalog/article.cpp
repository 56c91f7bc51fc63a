/*
 * Builds articles from the back office's JSON and makes changed copies of them. The key table in
 * ArticleFields drives the reading: scalars land in a plain struct through TreeFields, while a
 * callback fills the category, variants and modifiers straight into the article. The scalars are
 * then moved over by hand, so a new one needs a line here as well as in the table.
 */
#include "model/catalog/article.h"

#include "model/fields/copy_with.h"
#include "model/catalog/tree_fields.h"
#include "model/json/json_value.h"

#include <tuple>

namespace {

QString articleKey(const char* key)
{
    return QString::fromLatin1(key);
}

// Only the available variants of the restaurant, and none at all when the
// article says it has none.
QList<Variant> availableVariants(const JsonReader& r, qint64 restaurantId)
{
    if (r.holdsBool(articleKey(ArticleFields::kHasVariants), false))
        return {};
    QList<Variant> out;
    // Both tests must pass: for restaurant 7, an item available at 7 is kept, while one available
    // at 8 or unavailable at 7 is skipped without an error.
    r.forEachObjectOr(articleKey(ArticleFields::kAvailableItems), [&](const QJsonObject& item) {
        const JsonReader entry(item);
        if (entry.holdsBool(articleKey(ArticleFields::kAvailable), true)
            && entry.holdsInteger(articleKey(ArticleFields::kRestaurantId), restaurantId))
            out.append(Variant::fromAvailableItem(entry.object()));
    });
    return out;
}

QList<Modifier> readArticleModifiers(const JsonReader& r)
{
    // Each element only wraps the real modifier under one key; an element without it is refused,
    // not skipped.
    return r.listOr(articleKey(ArticleFields::kArticleModifiers), [](const QJsonObject& element) {
        return Modifier::fromJson(JsonReader(element).requiredObject(articleKey(ArticleFields::kModifier)));
    });
}

Article readArticle(const JsonReader& r, qint64 restaurantId)
{
    ArticleFields::ArticleScalars<QString> s;
    Article a;
    // The callback runs after the scalars up to saleFor and before quantityToDispatch, which keeps
    // the order in which errors surface. That last step starts from quantity, so a quantity of 5
    // with no quantityToDispatch gives 5.
    ArticleFields::readArticle(s, TreeFields(r), [&] {
        a.category = Category::fromJson(r.requiredObject(articleKey(ArticleFields::kCategory)));
        a.variants = availableVariants(r, restaurantId);
        a.articleModifiers = readArticleModifiers(r);
    });
    a.id = s.id;
    a.name = s.name;
    a.description = s.description;
    a.price = s.price;
    a.basePrice = s.basePrice;
    a.cost = s.cost;
    a.reference = s.reference;
    a.barcode = s.barcode;
    a.quantity = s.quantity;
    a.color = s.color;
    a.hasVariant = s.hasVariants;
    a.hasModifiers = s.hasModifiers;
    a.saleFor = s.saleFor;
    a.quantityToDispatch = s.quantityToDispatch;
    // Derived, not read: an absent price makes it true, while a price of 0 is still a price and
    // makes it false.
    a.hasVariablePrice = !a.price.has_value();
    return a;
}

} // namespace

Article Article::withPrice(double newPrice) const
{
    // Only price is replaced; hasVariablePrice and basePrice are not worked out again from the new
    // price.
    return copyWith(*this, &Article::price, newPrice);
}

Article Article::withWeight(double newWeight) const
{
    return copyWith(*this, &Article::weight, newWeight);
}

Article Article::withQuantityToDispatch(double newQuantity) const
{
    return copyWith(*this, &Article::quantityToDispatch, newQuantity);
}

Article Article::fromJson(const QJsonObject& json, qint64 restaurantId)
{
    return readArticle(JsonReader(json), restaurantId);
}


QJsonObject Article::toJson() const
{
    return fieldsToJson(*this);
}

bool Article::operator==(const Article& o) const
{
    const auto compared = [](const Article& a) {
        // The tuples hold references, so nothing is copied. A new member takes part in equality
        // only once it is listed here.
        return std::tie(a.id, a.name, a.description, a.price, a.basePrice, a.cost, a.reference, a.barcode,
                        a.color, a.hasVariant, a.hasModifiers, a.saleFor, a.category, a.variants,
                        a.articleModifiers, a.weight, a.quantityToDispatch, a.hasVariablePrice);
    };
    return compared(*this) == compared(o);
}
