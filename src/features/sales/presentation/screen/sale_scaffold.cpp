/*
 * Frames the sale screen: a background picture, the failed prints banner above a stack of loading
 * ring and sale view, and a drawer with its scrim on top. Drawer and scrim belong to no layout, so
 * placeDrawer() positions them by hand. The categories' status picks the page of the stack, and
 * the hook publishers refresh the drawer and the sale view. News about printing leaves the frame
 * as a routed page or a snack bar.
 */
#include "features/sales/presentation/screen/sale_scaffold.h"

#include "features/sales/presentation/order_type_follower.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/sales/presentation/screen/app_drawer.h"
#include "features/sales/presentation/screen/current_order_view.h"
#include "features/sales/presentation/screen/failed_prints_banner.h"
#include "features/sales/presentation/screen/sale_view.h"
#include "ui/messages/snack_bar.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/resumed_access_guard.h"
#include "ui/widgets/progress_indicator.h"

#include <QEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStackedLayout>
#include <QPaintEvent>
#include <QTimer>
#include <QVBoxLayout>

SaleScaffold::SaleScaffold(const SaleScreenContext& context, QWidget* parent)
    : QWidget(parent), m_context(context),
      m_background(QStringLiteral(":/assets/img/wave_bg.svg"))
{
    setObjectName(QStringLiteral("saleScaffold"));
    // The picture is opaque and covers the whole screen: nothing below it
    // is drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent, m_background.isValid());
    auto* holder = new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new FailedPrintsBanner(context.hooks.failedPrints.data(), holder));
    auto* stackHost = new QWidget(holder);
    column->addWidget(stackHost, 1);
    m_stack = new QStackedLayout(stackHost);
    // StackOne shows just the current page, so the ring and the sale view are never visible
    // together.
    m_stack->setStackingMode(QStackedLayout::StackOne);
    auto* outer = new QStackedLayout(this);
    outer->addWidget(holder);
    holder->setContentsMargins(8, 8, 8, 8);
    // The ring in the middle of the screen while the categories load.
    auto* progress = new ProgressIndicator(nullptr, 48);
    progress->setObjectName(QStringLiteral("saleDataLoading"));
    m_loading = ProgressIndicator::centred(progress, stackHost);
    m_saleView = new SaleView(context, stackHost);
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_saleView);

    m_scrim = new QWidget(this);
    m_scrim->setObjectName(QStringLiteral("drawerScrim"));
    m_scrim->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 0.4);"));
    // A plain widget has no click signal; eventFilter() catches the release on the scrim and
    // closes the drawer.
    m_scrim->installEventFilter(this);
    m_scrim->hide();
    m_drawer = new AppDrawer(context, this);
    m_drawer->hide();

    connect(m_saleView->orderBar(), &CurrentOrderView::drawerRequested, this, &SaleScaffold::openDrawer);
    if (context.saleData && context.order) {
        // Not kept in a member: being a child of the scaffold, the follower lives as long as the
        // screen does.
        new OrderTypeFollower(*context.saleData, *context.order, this);
        connect(context.saleData, &ControllerBase::stateChanged, this, &SaleScaffold::render);
    }
    for (const QPointer<ControllerBase>& publisher : context.hooks.publishers) {
        if (!publisher)
            continue;
        connect(publisher, &ControllerBase::stateChanged, m_drawer, &AppDrawer::refresh);
        connect(publisher, &ControllerBase::stateChanged, m_saleView, &SaleView::refresh);
    }
    // What an earlier run kept counts as news too: the first show looks.
    if (context.hooks.failedPrints)
        connect(context.hooks.failedPrints, &FailedPrints::changed, this, &SaleScaffold::failedPrintsChanged);
    if (context.hooks.printing)
        connect(context.hooks.printing, &PrintRequests::noticed, this, &SaleScaffold::showPrintingNotice);
    render();
}

void SaleScaffold::failedPrintsChanged()
{
    const int before = m_failedPrints;
    // The count is stored before any return, so that a drop to zero is remembered. Going from 0 to
    // 2 opens the page, 2 to 3 does not, 3 to 0 does nothing, and a following 1 opens it again.
    m_failedPrints = m_context.hooks.failedPrints ? m_context.hooks.failedPrints->count() : 0;
    // The page lists every failed job: it opens for the first one only, and
    // again once it has been emptied; the banner and the drawer lead there
    // meanwhile.
    if (before > 0 || m_failedPrints == 0)
        return;
    AppRouter* router = AppRouter::of(this);
    // If the page is already somewhere in the router's locations, a second copy is not pushed.
    if (router && !router->locations().contains(AppRoutes::printFailure))
        router->push(AppRoutes::printFailure);
}

void SaleScaffold::showPrintingNotice(const QString& text)
{
    showSnackBar(this, buildInfoSnackBar(this, text));
}

void SaleScaffold::render()
{
    // Without sale data nothing counts as loading and the sale view is shown; the same holds for
    // any status other than loading.
    const bool loading = m_context.saleData && m_context.saleData->state().categoriesStatus == BlocDataStatus::loading;
    m_stack->setCurrentWidget(loading ? m_loading : static_cast<QWidget*>(m_saleView));
}

void SaleScaffold::openDrawer()
{
    // A kept sale charged from the open tickets leaves the drawer's count.
    if (m_context.hooks.checkUnclosedSales)
        m_context.hooks.checkUnclosedSales();
    // Contents and geometry are brought up to date before anything becomes visible. The scrim is
    // raised first and the drawer after it; the other way round the scrim would cover the drawer
    // and take its clicks.
    m_drawer->refresh();
    placeDrawer();
    m_scrim->show();
    m_scrim->raise();
    m_drawer->show();
    m_drawer->raise();
}

void SaleScaffold::closeDrawer()
{
    m_drawer->hide();
    m_scrim->hide();
}

bool SaleScaffold::isDrawerOpen() const
{
    // Visibility also depends on the parents, so a drawer left open on a hidden screen counts as
    // not open.
    return m_drawer->isVisible();
}

void SaleScaffold::placeDrawer()
{
    // The scrim covers the whole screen, also beneath the drawer, which keeps its fixed width and
    // takes the full height.
    m_scrim->setGeometry(rect());
    m_drawer->setGeometry(0, 0, AppDrawer::kWidth, height());
}

void SaleScaffold::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Without a valid picture the opaque attribute is off as well, so Qt has already filled the
    // background and nothing stays unpainted.
    if (!m_background.isValid())
        return;
    QPainter painter(this);
    m_background.paint(painter, event->rect(), *this);
}

void SaleScaffold::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Runs for a hidden drawer too, which keeps its place right for the next opening.
    placeDrawer();
}

void SaleScaffold::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag limits this look to the first show; later news arrives through the changed signal.
    if (!m_lookedAtFailedPrints) {
        m_lookedAtFailedPrints = true;
        // Not from inside the show: the page goes on top once it is over.
        QTimer::singleShot(0, this, &SaleScaffold::failedPrintsChanged);
    }
    if (m_watchingLifecycle)
        return;
    // The flag is set once a router has been found, so a show without one tries again next time,
    // and repeated shows do not create a second guard.
    if (AppRouter* router = AppRouter::of(this)) {
        // Parented here: the screen stops watching when it is removed.
        new ResumedAccessGuard(window(), router, this);
        m_watchingLifecycle = true;
    }
}

bool SaleScaffold::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release, not the press. The event is then passed to the base class and not
    // swallowed here.
    if (watched == m_scrim && event->type() == QEvent::MouseButtonRelease)
        closeDrawer();
    return QWidget::eventFilter(watched, event);
}
