/*
 * Shows the order's total above the footer with its buttons. The amount is not stored: each order
 * state makes render() add up the lines again and replace the label's text. The footer receives
 * the same context and is not updated from here.
 */
#include "features/sales/presentation/screen/order_total_view.h"

#include "core/formats/money_format.h"
#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/screen/order_footer_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

OrderTotalView::OrderTotalView(const SaleScreenContext& context, QWidget* parent)
    : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("orderTotalView"));
    // The rule names this object, so the shading and the round corners stay on the block and do
    // not spread to the labels and buttons inside.
    setStyleSheet(QStringLiteral("#orderTotalView { background: rgba(0, 0, 0, 0.06); border-radius: 8px; }"));
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Total"), this);
    m_amount = new QLabel(this);
    m_amount->setObjectName(QStringLiteral("orderTotal"));
    QFont bold = m_amount->font();
    bold.setBold(true);
    title->setFont(bold);
    m_amount->setFont(bold);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(m_amount);
    column->addLayout(row);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("border-top: 1px dashed grey;"));
    column->addWidget(divider);
    column->addWidget(new OrderFooterView(context, this));
    connect(context.order, &ControllerBase::stateChanged, this, &OrderTotalView::render);
    render();
}

QString OrderTotalView::totalText(const QList<OrderItem>& lines)
{
    // The sum is taken in cents and converted once at the end, so rounding errors of single lines
    // cannot add up.
    return formatShortestMoney(money::fromCents(order_amounts::orderTotalCents(lines)));
}

void OrderTotalView::render()
{
    m_amount->setText(totalText(m_context.order->state().items));
}
