#include "features/cash_desk/payment/presentation/payment_order_lines_view.h"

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
        row->addWidget(new QLabel(line.name + QStringLiteral(" x ") + QString::number(line.quantity), this), 1);
        row->addWidget(new QLabel(PaymentSummaryView::oneDecimal(line.price), this));
        column->addLayout(row);
    }
    column->addStretch(1);
}
