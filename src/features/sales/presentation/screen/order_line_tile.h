#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"

#include <QFrame>

class QLabel;
class QPushButton;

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
    // Whether the tile can show the line by changing its amount and
    // quantity alone: the same texts otherwise, the same controls.
    bool canShow(const OrderItem& line) const;
    void setLine(const OrderItem& line);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void openDetail();
    void showQuantity();

    const SaleScreenContext& m_context;
    OrderItem m_line;
    qsizetype m_index;
    QLabel* m_amount = nullptr;
    // The stepper's, for a line counted up and down here.
    QPushButton* m_less = nullptr;
    QLabel* m_quantity = nullptr;
};
