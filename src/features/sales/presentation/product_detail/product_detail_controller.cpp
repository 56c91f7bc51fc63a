/*
 * Holds the values being edited beside the line they came from and joins them only when a finished
 * line is needed. init copies the line's values into the state, the setters change them one by
 * one, and finishedLine builds the result without touching the state. Both the displayed total and
 * confirm go through finishedLine, so the amount shown is the amount of the line returned. The
 * state's price stays per kilo for a weighed line throughout.
 */
#include "features/sales/presentation/product_detail/product_detail_controller.h"

#include "core/money/order_line_amount.h"
#include "features/sales/domain/entry_limits.h"
#include "features/sales/presentation/product_entry/order_line_from_article.h"

#include <algorithm>

ProductDetailController::ProductDetailController(QObject* parent) : Controller<ProductDetailState>({}, parent)
{
    m_initialising.setInterval(kInitialisingTime);
    connect(&m_initialising, &ClockTimer::timeout, this,
            [this] { change([](auto& s) { s.initialising = false; }); });
}

void ProductDetailController::init(const OrderItem& line)
{
    change([&](auto& s) {
        // A variant already chosen comes first, then a priced first variant, then none. A chosen
        // variant without a price starts at 0.
        if (line.variantSelected && !line.variantSelected->isEmpty()) {
            s.variant = *line.variantSelected;
            s.price = line.variantSelected->price.value_or(0);
        } else if (!line.variants.isEmpty() && line.variants.first().price) {
            // A new line starts on its first variant when that one has a price.
            s.variant = line.variants.first();
            s.price = *line.variants.first().price;
        } else {
            s.variant = Variant::blank();
            // A weighed line's price is the amount of its weight; the detail
            // works with its price per kilo.
            s.price = !order_amounts::isSoldByUnit(line) && line.basePrice > 0 ? line.basePrice : line.price;
        }
        s.modifiersSelected = line.modifiersSelected;
        // A line without a weight starts at 0.
        s.weight = line.weight.value_or(0);
        // The stepper starts at the line's own quantity, within what it can show.
        s.quantity = std::clamp<qint64>(line.quantity, entry_limits::kSmallestQuantity, entry_limits::kLargestQuantity);
        s.comments = line.comments;
        // The line itself is kept too: the page reads its flags, variants and modifiers to decide
        // which controls to build.
        s.item = line;
        s.status = SendFormStatus::invalid;
        s.initialising = true;
    });
    m_initialising.start();
}

void ProductDetailController::selectVariant(const Variant& variant)
{
    // A variant without a price is ignored and the earlier selection stays.
    if (!variant.price)
        return;
    change([&](auto& s) {
        s.variant = variant;
        s.price = *variant.price;
        s.status = SendFormStatus::invalid;
    });
}

void ProductDetailController::toggleOption(const Modifier& group, const ModifierOption& option)
{
    change([&](auto& s) {
        QList<Modifier> groups = s.modifiersSelected;
        // The selection holds copies of groups that list just their chosen options, so a group is
        // missing from it until its first option is chosen.
        const auto chosen = std::find_if(groups.begin(), groups.end(),
                                         [&](const Modifier& g) { return g.id == group.id; });
        if (chosen == groups.end()) {
            groups.append(group.withOptions({option}));
        } else {
            QList<ModifierOption> options = chosen->options;
            // The count removed tells the two cases apart: 0 means the option wasn't chosen, so
            // this tap adds it.
            const qsizetype removed = options.removeIf([&](const ModifierOption& o) { return o.id == option.id; });
            if (removed == 0)
                options.append(option);
            // A group left without options is dropped. Tapping A, B and A again leaves the group
            // with B; tapping B once more removes the group.
            if (options.isEmpty())
                groups.erase(chosen);
            else
                *chosen = chosen->withOptions(options);
        }
        s.modifiersSelected = groups;
    });
}

void ProductDetailController::setItemPrice(double price)
{
    change([&](auto& s) {
        // Price and base price are set together, so the item doesn't keep the base of an earlier
        // price.
        s.item = s.item.withPrice(price).withBasePrice(price).withQuantityToDispatch(s.weight);
        s.price = price;
        s.status = SendFormStatus::invalid;
    });
}

void ProductDetailController::setWeight(double weight)
{
    // The weight is what a weighed line charges for and sends.
    change([&](auto& s) {
        s.weight = weight;
        s.item = s.item.withWeight(weight).withQuantityToDispatch(weight);
        s.status = SendFormStatus::invalid;
    });
}

void ProductDetailController::setQuantity(qint64 quantity)
{
    // A quantity outside the limits changes nothing, the status included.
    if (!entry_limits::isQuantity(quantity))
        return;
    change([&](auto& s) {
        s.quantity = quantity;
        s.status = SendFormStatus::invalid;
    });
}

void ProductDetailController::setComments(const QString& comments)
{
    change([&](auto& s) {
        s.comments = comments;
        s.status = SendFormStatus::invalid;
    });
}

OrderItem ProductDetailController::finishedLine() const
{
    const ProductDetailState& s = state();
    // Each with-call returns a changed copy, so the item in the state keeps its old values until
    // confirm stores the result.
    const OrderItem line = s.item.withVariantSelected(s.variant)
                               .withModifiersSelected(s.modifiersSelected)
                               .withQuantity(s.quantity)
                               .withWeight(s.weight)
                               .withComments(s.comments);
    // A weighed line is priced for its weight; one that carries no weight
    // keeps its price, as a tap puts it on the order.
    if (order_amounts::isSoldByUnit(line) || order_amounts::weighedQuantity(line) <= 0)
        return line.withPrice(s.price);
    // At 80 per kilo and a weight of 0.5 the line carries 40 as its price and 80 as its base
    // price. init reads the base price back, so opening that line again starts at 80 and not at
    // 40.
    return pricedForWeight(line, s.price);
}

qint64 ProductDetailController::totalCents() const
{
    return order_amounts::lineCents(finishedLine());
}

void ProductDetailController::confirm()
{
    change([](auto& s) { s.status = SendFormStatus::validating; });
    // The line is built before the change that reports success, and item and status are set in the
    // same change, because the page returns the item as soon as it sees success. Since the state's
    // price isn't overwritten by the line's amount, building the line again gives the same result.
    const OrderItem line = finishedLine();
    change([&](auto& s) {
        s.item = line;
        s.status = SendFormStatus::success;
    });
}
