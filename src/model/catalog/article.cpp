#include "model/catalog/article.h"

#include "model/fields/copy_with.h"
#include "model/json/json_reader.h"
#include "model/json/simd_json_object.h"
#include "model/json/json_value.h"

#include <tuple>

namespace {

template <class Object>
QList<Variant> availableVariants(const BasicJsonReader<Object>& r, qint64 restaurantId)
{
    if (r.holdsBool(QStringLiteral("hasVariants"), false))
        return {};
    QList<Variant> out;
    r.forEachObjectOr(QStringLiteral("availableItems"), [&](const Object& item) {
        const BasicJsonReader<Object> entry(item);
        if (entry.holdsBool(QStringLiteral("available"), true)
            && entry.holdsInteger(QStringLiteral("restaurantId"), restaurantId))
            out.append(Variant::fromAvailableItem(entry.object()));
    });
    return out;
}

template <class Object>
QList<Modifier> readArticleModifiers(const BasicJsonReader<Object>& r)
{
    return r.listOr(QStringLiteral("articleModifiers"), [](const Object& element) {
        return Modifier::fromJson(BasicJsonReader<Object>(element).requiredObject(QStringLiteral("modifier")));
    });
}

template <class Object>
Article readArticle(const BasicJsonReader<Object>& r, qint64 restaurantId)
{
    Article a;
    a.id = r.requiredId(QStringLiteral("id"));
    a.name = r.textOr(QStringLiteral("name"));
    a.description = r.sharedTextOr(QStringLiteral("description"));
    a.price = r.optionalNumber(QStringLiteral("price"));
    a.basePrice = r.optionalNumber(QStringLiteral("basePrice"));
    if (!a.basePrice)
        a.basePrice = a.price;
    a.cost = r.optionalNumber(QStringLiteral("cost"));
    a.reference = r.textOr(QStringLiteral("reference"));
    a.barcode = r.textOr(QStringLiteral("barCode"));
    a.quantity = r.numberOr(QStringLiteral("quantity"), 0);
    a.color = r.requiredSharedText(QStringLiteral("color"));
    a.hasVariant = r.boolOr(QStringLiteral("hasVariants"), false);
    a.hasModifiers = r.boolOr(QStringLiteral("hasModifiers"), false);
    a.saleFor = r.sharedTextOr(QStringLiteral("saleFor"), QStringLiteral("UNIT"));
    a.category = Category::fromJson(r.requiredObject(QStringLiteral("category")));
    a.variants = availableVariants(r, restaurantId);
    a.articleModifiers = readArticleModifiers(r);
    a.quantityToDispatch = r.numberOr(QStringLiteral("quantityToDispatch"), a.quantity);
    a.hasVariablePrice = !a.price.has_value();
    return a;
}

} // namespace

Article Article::withPrice(double newPrice) const
{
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

Article Article::fromJson(const SimdJsonObject& json, qint64 restaurantId)
{
    return readArticle(BasicJsonReader<SimdJsonObject>(json), restaurantId);
}

QJsonObject Article::toJson() const
{
    return fieldsToJson(*this);
}

bool Article::operator==(const Article& o) const
{
    const auto compared = [](const Article& a) {
        return std::tie(a.id, a.name, a.description, a.price, a.basePrice, a.cost, a.reference, a.barcode,
                        a.color, a.hasVariant, a.hasModifiers, a.saleFor, a.category, a.variants,
                        a.articleModifiers, a.weight, a.quantityToDispatch, a.hasVariablePrice);
    };
    return compared(*this) == compared(o);
}
