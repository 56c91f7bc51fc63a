#pragma once

#include "features/sales/presentation/product_detail/product_detail_state.h"

#include <QWidget>

template <typename T>
class DropdownField;

// The line's variants in a drop-down, each with its price, or "Variable"
// for a variant whose price is entered at the till.
class VariantSelector : public QWidget {
    Q_OBJECT
public:
    VariantSelector(const QList<Variant>& variants, QWidget* parent = nullptr);

    void showState(const ProductDetailState& state);

    // The text of a variant's entry while `chosen` is the chosen variant.
    static QString priceText(const Variant& variant, const Variant& chosen);

Q_SIGNALS:
    // A variant with a price of its own.
    void variantChosen(const Variant& variant);
    // A variant without one: its price is to be entered.
    void priceWanted(const Variant& variant);

private:
    QList<Variant> m_variants;
    DropdownField<qint64>* m_field;
    Variant m_chosen = Variant::blank();
};
