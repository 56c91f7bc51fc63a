#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QFrame>

class QLabel;

// The shaded block with the order's total over "Guardar" and "Cobrar".
class OrderTotalView : public QFrame {
    Q_OBJECT
public:
    OrderTotalView(const SaleScreenContext& context, QWidget* parent = nullptr);

    // "$" and the shortest decimal text of the total.
    static QString totalText(const QList<OrderItem>& lines);

private:
    void render();

    const SaleScreenContext& m_context;
    QLabel* m_amount;
};
