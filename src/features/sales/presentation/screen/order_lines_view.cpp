#include "features/sales/presentation/screen/order_lines_view.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/screen/order_line_tile.h"
#include "features/sales/presentation/screen/sent_order_line_tile.h"

#include <QVBoxLayout>

#include <algorithm>

OrderLinesView::OrderLinesView(const SaleScreenContext& context, QWidget* parent)
    : QScrollArea(parent), m_context(context)
{
    setObjectName(QStringLiteral("orderLinesView"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(this);
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(0, 0, 0, 0);
    setWidget(body);
    connect(context.order, &ControllerBase::stateChanged, this, &OrderLinesView::orderChanged);
    rebuild();
}

void OrderLinesView::orderChanged()
{
    const CurrentOrderState& state = m_context.order->state();
    const bool deleting = state.deleteItemStatus == BlocDataStatus::loading;
    // OrderItem equality leaves out the sent flag; a loaded ticket's lines
    // may equal the unsent ones shown before.
    const bool sameSentFlags = std::equal(state.items.cbegin(), state.items.cend(), m_shownItems.cbegin(),
                                          m_shownItems.cend(), [](const OrderItem& a, const OrderItem& b) {
                                              return a == b && a.isReadOnly == b.isReadOnly && a.id == b.id;
                                          });
    if (sameSentFlags && deleting == m_shownDeleting)
        return;
    rebuild();
}

void OrderLinesView::rebuild()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            // A tile may be running the click that changed the order.
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
        }
        delete item;
    }
    const CurrentOrderState& state = m_context.order->state();
    m_shownItems = state.items;
    m_shownDeleting = state.deleteItemStatus == BlocDataStatus::loading;
    for (qsizetype i = 0; i < state.items.size(); ++i) {
        const OrderItem& line = state.items.at(i);
        if (line.isReadOnly)
            m_rows->addWidget(new SentOrderLineTile(m_context, line, m_shownDeleting, widget()));
        else
            m_rows->addWidget(new OrderLineTile(m_context, line, i, widget()));
    }
    m_rows->addStretch();
}
