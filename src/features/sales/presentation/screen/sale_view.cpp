/*
 * Stacks the order bar over a slot that shows one of two supplied views, with a summary card or an
 * editing hint as the second column. The constructor, the setters and a resize all lead to
 * refresh(), which works out from the shift, the editing flag and the main window's size what is
 * visible. Apart from that, the order's state changes hold and release the catalogue area, so a
 * running write does not depend on refresh().
 */
#include "features/sales/presentation/screen/sale_view.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/screen/current_order_view.h"
#include "features/sales/presentation/screen/order_outcome_listener.h"
#include "features/sales/presentation/screen/order_summary_view.h"
#include "ui/widgets/card_shadow.h"
#include "ui/widgets/request_hold.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

// The context is kept by reference, so it must outlive this view.
SaleView::SaleView(const SaleScreenContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("saleView"));
    auto* row = m_row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* first = m_firstColumn = new QVBoxLayout;
    m_orderBar = new CurrentOrderView(context, this);
    first->addWidget(m_orderBar);
    m_catalogueArea = new QWidget(this);
    m_catalogueArea->setObjectName(QStringLiteral("catalogueArea"));
    m_catalogueStack = new QStackedLayout(m_catalogueArea);
    first->addWidget(m_catalogueArea, 1);
    row->addLayout(first, 4);

    m_summaryCard = new QFrame(this);
    m_summaryCard->setObjectName(QStringLiteral("orderSummaryCard"));
    m_summaryCard->setStyleSheet(QStringLiteral("#orderSummaryCard { background: palette(base); border-radius: 8px; }"));
    new CardShadow(m_summaryCard, ShadowLook{.blurRadius = 16, .offset = {0, 4}, .cornerRadius = 8});
    auto* cardLayout = new QVBoxLayout(m_summaryCard);
    cardLayout->addWidget(new OrderSummaryView(context, false, m_summaryCard));
    row->addWidget(m_summaryCard, 2);

    new OrderOutcomeListener(this, context);
    // No article reaches the order while a save or cancellation carries it.
    m_hold = new RequestHold(this);
    m_hold->guard(m_catalogueArea);
    if (context.order) {
        connect(context.order, &ControllerBase::stateChanged, m_hold,
                [this] { m_hold->setHeld(m_context.order->state().isWriting()); });
        // The signal tells of later changes only; a view built during a write needs this first
        // reading to start held.
        m_hold->setHeld(context.order->state().isWriting());
    }
    refresh();
}

void SaleView::place(QWidget*& slot, QWidget* content)
{
    // Setting the same widget again must stop here, or the widget still in use would be scheduled
    // for deletion.
    if (slot == content)
        return;
    if (slot)
        slot->deleteLater();
    slot = content;
    if (content)
        m_catalogueStack->addWidget(content);
    refresh();
}

void SaleView::setCatalogue(QWidget* catalogue)
{
    place(m_catalogue, catalogue);
}

void SaleView::setShiftClosedView(QWidget* view)
{
    place(m_shiftClosed, view);
}

void SaleView::setLayoutEditHints(QWidget* underOrderBar, QWidget* besideCatalogue)
{
    delete m_hintUnderBar;
    delete m_hintBeside;
    m_hintUnderBar = underOrderBar;
    m_hintBeside = besideCatalogue;
    // The catalogue area's index is looked up because inserting there puts the hint between the
    // bar and the catalogue.
    if (underOrderBar)
        m_firstColumn->insertWidget(m_firstColumn->indexOf(m_catalogueArea), underOrderBar);
    // The same stretch as the summary card, so the 4:2 split of the row stays when the hint
    // replaces it.
    if (besideCatalogue)
        m_row->addWidget(besideCatalogue, 2);
    refresh();
}

void SaleView::setLayoutEditing(bool editing)
{
    if (editing == m_layoutEditing)
        return;
    m_layoutEditing = editing;
    refresh();
}

void SaleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refresh();
}

void SaleView::refresh()
{
    const bool secondColumn = SaleWindow::showsSummaryColumn(this);
    // In a 1200 by 800 window an edit with this hint set hides the summary and shows the hint. At
    // 700 wide there is no second column, so the hint under the bar takes over.
    const bool hintBeside = m_layoutEditing && secondColumn && m_hintBeside;
    m_summaryCard->setVisible(secondColumn && !hintBeside);
    if (m_hintBeside)
        m_hintBeside->setVisible(hintBeside);
    // Without the second column the hint sits under the bar, so its "HECHO"
    // is always within reach while editing.
    if (m_hintUnderBar)
        m_hintUnderBar->setVisible(m_layoutEditing && !hintBeside);
    m_orderBar->render();
    QWidget* shown = m_context.shiftOpen() ? m_catalogue : m_shiftClosed;
    if (shown)
        m_catalogueStack->setCurrentWidget(shown);
    // Set for both views, because shown can be null: with a shift open and no catalogue given, the
    // shift-closed view is still hidden.
    if (m_catalogue)
        m_catalogue->setVisible(shown == m_catalogue);
    if (m_shiftClosed)
        m_shiftClosed->setVisible(shown == m_shiftClosed);
}
