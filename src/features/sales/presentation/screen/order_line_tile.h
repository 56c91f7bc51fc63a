#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QFrame>

// An unsent line of the order: tapped it opens again in the product
// detail; at its end a delete button, or the quantity stepper for a plain
// article sold by the unit.
class OrderLineTile : public QFrame {
    Q_OBJECT
public:
    OrderLineTile(const SaleScreenContext& context, const OrderItem& line, qsizetype index, QWidget* parent = nullptr);

    // Only a plain article sold by the unit is counted up and down here.
    static bool usesStepper(const OrderItem& line);

    // Lines removed or added before this one move it.
    void setIndex(qsizetype index) { m_index = index; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void openDetail();

    const SaleScreenContext& m_context;
    OrderItem m_line;
    qsizetype m_index;
};
