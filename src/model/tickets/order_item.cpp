/*
 * Makes changed copies of order lines, rebuilds lines from saved tickets, and compares and writes
 * them. Each with-method names a single field and leaves the original line alone, so related
 * values such as weight and price have to be set by separate calls. Loading a ticket line goes
 * through fromTicketItem, which converts each modifier group with modifierOf.
 */
#include "model/tickets/order_item.h"

#include "model/fields/copy_with.h"
#include "model/json/json_value.h"

#include <tuple>

namespace {

// The group's own id becomes the modifier's id, while its modifierId goes to categoryId. The
// options on a ticket line are the chosen ones, so all of them are copied.
Modifier modifierOf(const TicketItemModifier& group)
{
    Modifier m;
    m.id = group.id;
    m.categoryId = group.modifierId;
    m.name = group.name;
    for (const TicketItemModifierOption& option : group.options)
        m.options.append(ModifierOption{1, option.name, option.price, option.cost});
    return m;
}

} // namespace

OrderItem OrderItem::withId(qint64 v) const { return copyWith(*this, &OrderItem::id, v); }
OrderItem OrderItem::withPrice(double v) const { return copyWith(*this, &OrderItem::price, v); }
OrderItem OrderItem::withBasePrice(double v) const { return copyWith(*this, &OrderItem::basePrice, v); }
OrderItem OrderItem::withQuantity(qint64 v) const { return copyWith(*this, &OrderItem::quantity, v); }
// Can set a variant but not clear one, since it always wraps its argument in a filled optional.
OrderItem OrderItem::withVariantSelected(const Variant& v) const
{
    return copyWith(*this, &OrderItem::variantSelected, std::optional<Variant>(v));
}
OrderItem OrderItem::withModifiersSelected(const QList<Modifier>& v) const
{
    return copyWith(*this, &OrderItem::modifiersSelected, v);
}
// The field is optional, so a weight of 0 is still a set weight, different from none.
OrderItem OrderItem::withWeight(double v) const { return copyWith(*this, &OrderItem::weight, std::optional<double>(v)); }
OrderItem OrderItem::withComments(const QString& v) const { return copyWith(*this, &OrderItem::comments, v); }
OrderItem OrderItem::withCanceled(bool v) const { return copyWith(*this, &OrderItem::isCanceled, v); }
OrderItem OrderItem::withQuantityToDispatch(double v) const
{
    return copyWith(*this, &OrderItem::quantityToDispatch, v);
}

OrderItem OrderItem::fromTicketItem(const TicketItem& item)
{
    OrderItem o;
    o.id = item.id;
    o.articleId = item.id; // a ticket line carries no article id
    o.name = item.name;
    o.price = item.price;
    // A line without a base price falls back on its price: price 45 and no base price give 45 for
    // both.
    o.basePrice = item.basePrice.value_or(item.price);
    o.cost = item.cost;
    o.quantity = item.quantity;
    // A ticket line gives only the category's id, so the two texts stay empty. Equality ignores
    // the category, so this does not make lines differ.
    o.category = Category{item.categoryId, QString(), QString()};
    for (const TicketItemModifier& group : item.modifiers)
        o.modifiersSelected.append(modifierOf(group));
    o.isReadOnly = true;
    o.saleFor = item.saleFor;
    o.weight = item.weight;
    o.comments = item.comments;
    o.quantityToDispatch = item.quantityToDispatch;
    return o;
}

QJsonObject OrderItem::toJson() const
{
    return fieldsToJson(*this);
}

bool OrderItem::operator==(const OrderItem& o) const
{
    // The tuple holds references into the two lines, so comparing them copies no lists or texts.
    const auto compared = [](const OrderItem& x) {
        return std::tie(x.id, x.articleId, x.name, x.cost, x.price, x.basePrice, x.hasVariant, x.color,
                        x.quantity, x.variantSelected, x.modifiersSelected, x.saleFor, x.weight,
                        x.hasVariablePrice, x.comments, x.isCanceled, x.quantityToDispatch);
    };
    return compared(*this) == compared(o);
}
