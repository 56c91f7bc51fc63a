/*
 * Offers the variants of a line in a drop-down and turns a pick into one of two signals, depending
 * on whether the variant has its own price. The choice itself is held by the caller: it comes back
 * through showState, which rebuilds the entries and marks the chosen one.
 */
#include "features/sales/presentation/product_detail/variant_selector.h"

#include "core/formats/money_format.h"
#include "ui/widgets/dropdown_field.h"

#include <QVBoxLayout>

namespace {

// The blank variant becomes no id at all, so the drop-down shows its hint text.
std::optional<qint64> chosenId(const Variant& chosen)
{
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.id;
}

} // namespace

VariantSelector::VariantSelector(const QList<Variant>& variants, QWidget* parent)
    : QWidget(parent), m_variants(variants)
{
    setObjectName(QStringLiteral("variantSelector"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Keyed by id: a free-price variant is chosen with the price entered.
    m_field = new DropdownField<qint64>(
        QStringLiteral("variantField"), {}, std::nullopt,
        [this](const qint64& id) {
            for (const Variant& variant : m_variants) {
                if (variant.id != id)
                    continue;
                if (variant.price) {
                    Q_EMIT variantChosen(variant);
                } else {
                    // The choice stays as it was until a price comes back.
                    m_field->setValue(chosenId(m_chosen));
                    Q_EMIT priceWanted(variant);
                }
                return;
            }
        },
        QStringLiteral("Selecciona una opción"), {}, this);
    column->addWidget(m_field);
    // A default state fills the list with nothing chosen until the owner passes the real one.
    showState({});
}

QString VariantSelector::priceText(const Variant& variant, const Variant& chosen)
{
    if (variant.price)
        return formatShortestMoney(*variant.price);
    // The list's copy of a free-price variant has no price; the entered one is on the chosen copy.
    // With 3.5 entered for it, its entry shows 3.5 while the others without a price stay
    // "Variable".
    if (!chosen.isEmpty() && chosen.id == variant.id && chosen.price)
        return formatShortestMoney(*chosen.price);
    return QStringLiteral("Variable");
}

void VariantSelector::showState(const ProductDetailState& state)
{
    m_chosen = state.variant;
    std::vector<DropdownField<qint64>::Item> items;
    for (const Variant& variant : m_variants)
        items.push_back({variant.id, variant.name + QStringLiteral("   ") + priceText(variant, m_chosen)});
    m_field->setItems(std::move(items), chosenId(m_chosen));
}
