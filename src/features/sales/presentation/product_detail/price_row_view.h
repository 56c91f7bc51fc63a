#pragma once

#include "features/sales/presentation/product_detail/product_detail_state.h"

#include <QWidget>

class QLabel;

// The price of a line whose price is entered at the till.
class PriceRowView : public QWidget {
    Q_OBJECT
public:
    explicit PriceRowView(QWidget* parent = nullptr);

    void showState(const ProductDetailState& state);

Q_SIGNALS:
    void changeRequested();

private:
    QLabel* m_price;
};
