#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QScrollArea>

class QVBoxLayout;

// The order's lines, one row each, in order: sent lines read-only, unsent
// ones editable.
class OrderLinesView : public QScrollArea {
    Q_OBJECT
public:
    OrderLinesView(const SaleScreenContext& context, QWidget* parent = nullptr);

private:
    void orderChanged();
    void rebuild();

    const SaleScreenContext& m_context;
    QVBoxLayout* m_rows;
    QList<OrderItem> m_shownItems;
    bool m_shownDeleting = false;
};
