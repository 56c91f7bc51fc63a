#pragma once

#include "core/clock/clock_timer.h"
#include "core/state/controller.h"
#include "features/sales/presentation/product_detail/product_detail_state.h"

#include <chrono>

// Completes one order line: its variant, options, price entered at the till,
// quantity or weight, and comments. A weighed line is completed at its price
// per kilo; the line it returns carries price per kilo x weight as its price
// (the amount of the weight, as the back office reads it) and the price per
// kilo as its base price.
class ProductDetailController : public Controller<ProductDetailState> {
    Q_OBJECT
public:
    // How long the view stays empty after the line was taken in.
    static constexpr std::chrono::milliseconds kInitialisingTime{5};

    explicit ProductDetailController(QObject* parent = nullptr);

    void init(const OrderItem& line);
    // A variant with a price (a free-price variant comes with the price entered).
    void selectVariant(const Variant& variant);
    void toggleOption(const Modifier& group, const ModifierOption& option);
    // The price entered for a line with a free price.
    void setItemPrice(double price);
    void setWeight(double weight);
    void setQuantity(qint64 quantity);
    void setComments(const QString& comments);
    void confirm();

    // The line as confirming would return it now.
    OrderItem finishedLine() const;
    // The amount of that line, in cents.
    qint64 totalCents() const;

private:
    ClockTimer m_initialising;
};
