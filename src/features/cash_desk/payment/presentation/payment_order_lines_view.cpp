/*
 * Lists the order's lines as rows of two labels, name with quantity on the left and price on the
 * right. The rows are built once in the constructor, so a changed order needs a new view.
 */
#include "features/cash_desk/payment/presentation/payment_order_lines_view.h"

#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "features/cash_desk/payment/presentation/payment_summary_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PaymentOrderLinesView::PaymentOrderLinesView(const QList<OrderItem>& lines, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paymentOrderLines"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (const OrderItem& line : lines) {
        auto* row = new QHBoxLayout;
        // A weighed line reads its weight and its amount (its price with its
        // options): its price already is the amount of the weight.
        const bool byUnit = order_amounts::isSoldByUnit(line);
        // A weight is written with three decimals, so 0.35 reads "0.350", while units keep their
        // plain number.
        const QString quantity = byUnit ? QString::number(line.quantity)
                                        : QString::number(order_amounts::weighedQuantity(line), 'f', 3);
        // A line sold by unit shows its price as stored, not multiplied here: 3 units priced 10
        // read "x 3" beside the price of 10.
        const double price = byUnit ? line.price : money::fromCents(order_amounts::lineCents(line));
        row->addWidget(new QLabel(line.name + QStringLiteral(" x ") + quantity, this), 1);
        row->addWidget(new QLabel(PaymentSummaryView::shortAmount(price), this));
        column->addLayout(row);
    }
    column->addStretch(1);
}
