#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QScrollArea>

class RowsLayout;

// The order's lines, one row each, in order: sent lines read-only, unsent
// ones editable. A change of the order replaces only the rows of the lines
// that changed, so a tap on a long order costs what a tap on a short one does.
class OrderLinesView : public QScrollArea {
    Q_OBJECT
public:
    OrderLinesView(const SaleScreenContext& context, QWidget* parent = nullptr);

private:
    void orderChanged();
    // The rows shown from..to (exclusive) give way to rows of the given lines.
    void replaceRows(qsizetype from, qsizetype to, const QList<OrderItem>& lines);
    QWidget* rowFor(const OrderItem& line, qsizetype index);

    const SaleScreenContext& m_context;
    RowsLayout* m_rows;
    // One row per shown line, in the same order.
    QList<OrderItem> m_shownItems;
    QList<QWidget*> m_tiles;
    bool m_shownDeleting = false;
};
