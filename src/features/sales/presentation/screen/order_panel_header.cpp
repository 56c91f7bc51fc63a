/*
 * Shows the current order as an icon, a unit badge and a title, and turns a left tap into
 * navigation. Nothing about the order is stored here: a state change of the order, the sale data
 * or a hook publisher runs render(), which reads the context again. A tap ends in tapped(), which
 * tests the busy state and the open shift afresh, then branches on whether the order has lines.
 * The context is held by reference, so it has to outlive the header.
 */
#include "features/sales/presentation/screen/order_panel_header.h"

#include "core/money/order_line_amount.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/sales/presentation/screen/order_summary_view.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/widgets/spinning_icon.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

OrderPanelHeader::OrderPanelHeader(const SaleScreenContext& context, QWidget* parent)
    : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("orderPanelHeader"));
    auto* row = new QHBoxLayout(this);
    m_icon = new SpinningIcon(28, this);
    m_icon->setObjectName(QStringLiteral("orderHeaderIcon"));
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("orderBadge"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("orderHeaderTitle"));
    m_title->setMinimumWidth(40);
    // With the Ignored policy the text's own width does not count in the layout, so a long ticket
    // name cannot widen the panel; 40 is the floor.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_icon);
    row->addWidget(m_badge);
    row->addWidget(m_title, 1);
    connect(context.order, &ControllerBase::stateChanged, this, &OrderPanelHeader::render);
    if (context.saleData)
        connect(context.saleData, &ControllerBase::stateChanged, this, &OrderPanelHeader::render);
    for (const QPointer<ControllerBase>& publisher : context.hooks.publishers) {
        if (publisher)
            connect(publisher, &ControllerBase::stateChanged, this, &OrderPanelHeader::render);
    }
    render();
}

QString OrderPanelHeader::titleOf(const CurrentOrderState& state)
{
    // The lines are tested first: without them the title names what a tap then opens, even if a
    // ticket is loaded.
    if (state.items.isEmpty())
        return QStringLiteral("Tickets abiertos");
    if (state.hasTicket() && !state.nameInput.value().isEmpty())
        return state.nameInput.value();
    return QStringLiteral("Orden actual");
}

qint64 OrderPanelHeader::unitCount(const QList<OrderItem>& lines)
{
    qint64 count = 0;
    // A line of 3 units and a weighed line of quantity 750 give 3 + 1 = 4, as a weight is not a
    // number of pieces.
    for (const OrderItem& line : lines)
        count += order_amounts::isSoldByUnit(line) ? line.quantity : 1;
    return count;
}

bool OrderPanelHeader::isBusy() const
{
    // Both sources are optional: an empty function or missing sale data counts as not busy.
    const bool downloading = m_context.hooks.downloading && m_context.hooks.downloading();
    const bool loadingTickets =
        m_context.saleData && m_context.saleData->state().openTicketsStatus == BlocDataStatus::loading;
    return downloading || loadingTickets;
}

void OrderPanelHeader::render()
{
    const CurrentOrderState& state = m_context.order->state();
    const bool hasLines = !state.items.isEmpty();
    // Being busy wins over the content: the turning sync icon replaces either receipt and the
    // badge is hidden, though its number is kept up to date.
    m_icon->setIcon(isBusy() ? AppIcon::sync : hasLines ? AppIcon::receiptLong : AppIcon::receipt);
    m_icon->setSpinning(isBusy());
    m_badge->setVisible(!isBusy() && hasLines);
    m_badge->setText(QString::number(unitCount(state.items)));
    const QString title = titleOf(state);
    // The constructor renders before any layout has run, hence the lower bound of 40;
    // resizeEvent() cuts the text again once the real width is known.
    m_title->setText(m_title->fontMetrics().elidedText(title, Qt::ElideRight, std::max(40, m_title->width())));
    m_title->setToolTip(title);
    const bool open = m_context.shiftOpen();
    m_title->setEnabled(open);
    m_icon->setEnabled(open);
}

void OrderPanelHeader::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The title is cut to the width it has now.
    render();
}

void OrderPanelHeader::mousePressEvent(QMouseEvent* event)
{
    // Taken, so that the release that makes the tap comes here.
    event->accept();
}

void OrderPanelHeader::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // A press that slides out of the header before the release does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tapped();
}

void OrderPanelHeader::tapped()
{
    if (isBusy() || !m_context.shiftOpen())
        return;
    CurrentOrderController* order = m_context.order;
    if (order->state().items.isEmpty()) {
        AppRouter* router = AppRouter::of(this);
        if (!router)
            return;
        // The result comes back later, when the controller may be gone; a result that holds no
        // ticket leaves the order as it is.
        QPointer<CurrentOrderController> target = order;
        router->push(AppRoutes::tickets, {}, order, [target](const QVariant& result) {
            if (const auto ticket = RouteRequest::valueAs<Ticket>(result); ticket && target)
                target->loadTicket(*ticket);
        });
        return;
    }
    // Whenever the summary has no column of its own it opens here, also on a
    // wide window between 420 and 480 high, which would otherwise offer no
    // way to save or charge the order.
    if (SaleWindow::showsSummaryColumn(this))
        return;
    // The selector in the dialog starts at the default method, so the order gets the same type
    // first and the two agree on opening.
    if (const auto orderType = OrderSummaryView::defaultOrderType(m_context))
        order->setOrderType(*orderType);
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("orderSummaryDialog"));
    // No pointer to the dialog is kept and open() does not wait, so closing it has to delete it
    // together with its summary.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(new OrderSummaryView(m_context, true, dialog));
    dialog->resize(window()->size());
    dialog->open();
}
