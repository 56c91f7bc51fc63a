/*
 * Lays out the order bar and decides which of its parts show. There are two footers, one inside
 * the bar and one below it, and render() shows at most one of them. It runs at construction, on
 * each resize and on each change of the order's state, and also holds the order's controls during
 * a write. The context is kept by reference and must outlive the view.
 */
#include "features/sales/presentation/screen/current_order_view.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/screen/customer_button.h"
#include "features/sales/presentation/screen/order_footer_view.h"
#include "features/sales/presentation/screen/order_menu_button.h"
#include "features/sales/presentation/screen/order_panel_header.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/request_hold.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

CurrentOrderView::CurrentOrderView(const SaleScreenContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("currentOrderView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto* drawer = new QToolButton(this);
    drawer->setObjectName(QStringLiteral("drawerButton"));
    setIconGlyph(drawer, AppIcon::menu, 24);
    drawer->setMinimumSize(48, 48);
    drawer->setAutoRaise(true);
    connect(drawer, &QToolButton::clicked, this, &CurrentOrderView::drawerRequested);
    bar->addWidget(drawer);
    auto* header = new OrderPanelHeader(context, this);
    bar->addWidget(header, 1);
    m_barFooter = new OrderFooterView(context, this);
    m_barFooter->setObjectName(QStringLiteral("barOrderFooter"));
    bar->addWidget(m_barFooter);
    m_customer = new CustomerButton(context, this);
    bar->addWidget(m_customer);
    auto* menu = new OrderMenuButton(context, this);
    bar->addWidget(menu);
    // A save or cancellation under way: nothing may change the order or act on its ticket.
    m_hold = new RequestHold(this);
    // The drawer button is left out, so the drawer can still be opened during a write.
    m_hold->guard({header, m_customer, menu});
    column->addLayout(bar);
    m_belowFooter = new OrderFooterView(context, this);
    m_belowFooter->setObjectName(QStringLiteral("belowOrderFooter"));
    column->addWidget(m_belowFooter);
    connect(context.order, &ControllerBase::stateChanged, this, &CurrentOrderView::render);
    render();
}

void CurrentOrderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    render();
}

void CurrentOrderView::render()
{
    const bool hasLines = !m_context.order->state().items.isEmpty();
    const bool narrow = SaleWindow::isNarrow(this);
    const bool low = SaleWindow::isShort(this);
    // With lines on the order, a narrow window shows the lower footer, a wide but short one the
    // footer in the bar, and a wide, tall one neither. The opposite tests on narrow keep both from
    // showing at once. The customer button does not depend on lines: it hides only when the window
    // is both wide and tall.
    m_barFooter->setVisible(!narrow && low && hasLines);
    m_customer->setVisible(narrow || low);
    m_belowFooter->setVisible(narrow && hasLines);
    m_hold->setHeld(m_context.order->state().isWriting());
}
