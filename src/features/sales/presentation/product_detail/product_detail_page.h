#pragma once

#include "model/tickets/order_item.h"

#include <QWidget>

class ModifierGroupsView;
class PriceRowView;
class ProductDetailBottomBar;
class ProductDetailController;
class QuantityStepper;
class QVBoxLayout;
class VariantSelector;
class WeightSectionView;

// The screen on which one order line is completed before it goes on the
// order, or changed while it is unsent. It closes with the finished line, or
// by its back button with none.
class ProductDetailPage : public QWidget {
    Q_OBJECT
public:
    ProductDetailPage(const OrderItem& line, bool isToEdit, QWidget* parent = nullptr);

    ProductDetailController* controller() const { return m_controller; }

private:
    void stateChanged();
    void buildBody();
    void showState();
    void confirm();
    // Opens a pad for the line; a value the reader takes goes to apply.
    void askPad(bool weight, std::optional<double> (*read)(const QVariant&), std::function<void(double)> apply);
    void askAmount();

    bool m_isToEdit;
    ProductDetailController* m_controller;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyColumn = nullptr;
    PriceRowView* m_priceRow = nullptr;
    VariantSelector* m_variants = nullptr;
    ModifierGroupsView* m_modifiers = nullptr;
    QuantityStepper* m_stepper = nullptr;
    WeightSectionView* m_weight = nullptr;
    ProductDetailBottomBar* m_bottomBar = nullptr;
    bool m_closed = false;
};
