#include "features/sales/presentation/screen/order_lines_view.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/screen/order_line_tile.h"
#include "features/sales/presentation/screen/sent_order_line_tile.h"

#include "ui/widgets/rows_layout.h"
#include "ui/widgets/touch_scrolling.h"

namespace {

// A row shows the line as it is: OrderItem equality leaves out the sent
// flag and the choices offered, and a loaded ticket's lines may equal the
// unsent ones shown before.
bool showsTheSame(const OrderItem& shown, const OrderItem& line)
{
    return shown == line && shown.isReadOnly == line.isReadOnly && shown.id == line.id
           && OrderLineTile::usesStepper(shown) == OrderLineTile::usesStepper(line);
}

} // namespace

OrderLinesView::OrderLinesView(const SaleScreenContext& context, QWidget* parent)
    : QScrollArea(parent), m_context(context)
{
    setObjectName(QStringLiteral("orderLinesView"));
    setWidgetResizable(true);
    TouchScrolling::enable(this);
    setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(this);
    // Rows stay where they are when the list grows: only what a growth
    // uncovers is painted, not every row on screen.
    body->setAttribute(Qt::WA_StaticContents);
    m_rows = new RowsLayout(body);
    setWidget(body);
    connect(context.order, &ControllerBase::stateChanged, this, &OrderLinesView::orderChanged);
    orderChanged();
}

void OrderLinesView::orderChanged()
{
    const CurrentOrderState& state = m_context.order->state();
    const QList<OrderItem>& items = state.items;
    const bool deleting = state.deleteItemStatus == BlocDataStatus::loading;
    if (deleting != m_shownDeleting) {
        m_shownDeleting = deleting;
        for (QWidget* tile : std::as_const(m_tiles))
            if (auto* sent = qobject_cast<SentOrderLineTile*>(tile))
                sent->setDeleting(deleting);
    }
    // What changed lies between the rows that stay at the start and at the
    // end: one row for a tap, every row for another ticket.
    const qsizetype shorter = std::min(items.size(), m_shownItems.size());
    qsizetype head = 0;
    while (head < shorter && showsTheSame(m_shownItems.at(head), items.at(head)))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head
           && showsTheSame(m_shownItems.at(m_shownItems.size() - 1 - tail), items.at(items.size() - 1 - tail)))
        ++tail;
    if (head == shorter && items.size() == m_shownItems.size())
        return;
    replaceRows(head, m_shownItems.size() - tail, items.mid(head, items.size() - tail - head));
    // The rows after the change keep their lines, at new places.
    for (qsizetype i = items.size() - tail; i < items.size(); ++i)
        if (auto* tile = qobject_cast<OrderLineTile*>(m_tiles.at(i)))
            tile->setIndex(i);
    m_shownItems = items;
}

void OrderLinesView::replaceRows(qsizetype from, qsizetype to, const QList<OrderItem>& lines)
{
    // A line counted up or down keeps its row: building and styling a new
    // one costs more than the whole rest of the tap.
    if (to - from == lines.size()) {
        qsizetype kept = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            auto* tile = qobject_cast<OrderLineTile*>(m_tiles.at(from + i));
            if (!tile || !tile->canShow(lines.at(i)))
                break;
            ++kept;
        }
        if (kept == lines.size()) {
            for (qsizetype i = 0; i < lines.size(); ++i)
                static_cast<OrderLineTile*>(m_tiles.at(from + i))->setLine(lines.at(i));
            return;
        }
    }
    for (qsizetype i = from; i < to; ++i) {
        QWidget* row = m_tiles.at(i);
        m_rows->removeWidget(row);
        // A tile may be running the click that changed the order.
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
    m_tiles.remove(from, to - from);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QWidget* row = rowFor(lines.at(i), from + i);
        m_tiles.insert(from + i, row);
        m_rows->insertWidget(int(from + i), row);
    }
}

QWidget* OrderLinesView::rowFor(const OrderItem& line, qsizetype index)
{
    if (line.isReadOnly)
        return new SentOrderLineTile(m_context, line, m_shownDeleting, widget());
    return new OrderLineTile(m_context, line, index, widget());
}
