#pragma once

#include "features/sales/presentation/product_detail/product_detail_state.h"

#include <QWidget>

class QLabel;

// The weight of a weighed line, its price per kilo and the quantity sent.
class WeightSectionView : public QWidget {
    Q_OBJECT
public:
    explicit WeightSectionView(QWidget* parent = nullptr);

    void showState(const ProductDetailState& state);

Q_SIGNALS:
    void changeRequested();

private:
    QLabel* m_weight;
    QLabel* m_price;
    QLabel* m_toDispatch;
};
