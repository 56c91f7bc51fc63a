/*
 * Sets up one visit of the sale screen and takes it down again. The constructor fetches the
 * controllers from the registry, fills the shared context, starts the loads, and then builds the
 * scaffold and the catalogue. The context must be filled before the scaffold, because the views
 * keep a reference to it and connect to its controllers while they are being built. The destructor
 * goes the other way: views first, then the controllers are closed.
 */
#include "features/sales/presentation/screen/sale_page.h"

#include "core/registry/service_registry.h"
#include "features/sales/domain/entry_limits.h"
#include "features/sales/presentation/catalogue/catalog_pages_controller.h"
#include "features/sales/presentation/catalogue/catalog_pages_view.h"
#include "features/sales/presentation/catalogue/layout_edit_hint.h"
#include "features/sales/presentation/open_shift/open_shift_controller.h"
#include "features/sales/presentation/open_shift/shift_closed_view.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/product_entry/product_entry.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/sales/presentation/screen/sale_scaffold.h"
#include "features/sales/presentation/screen/sale_view.h"
#include "ui/messages/toast.h"
#include "ui/theme/message_colors.h"

#include <QVBoxLayout>

SalePage::SalePage(ServiceRegistry& registry, SaleScreenHooks hooks, QWidget* parent)
    : QWidget(parent), m_registry(registry), m_order(registry.get<CurrentOrderController>()),
      m_saleData(registry.get<SaleDataController>()), m_pages(registry.get<CatalogPagesController>())
{
    setObjectName(QStringLiteral("salePage"));
    // The context carries plain pointers; the shared pointers of this page keep the controllers
    // alive behind them.
    m_context.order = m_order.get();
    m_context.saleData = m_saleData.get();
    m_context.hooks = std::move(hooks);
    // The printers and payment methods are read again with every change of
    // the session, as the screen's first build does.
    if (m_context.hooks.startConfiguration) {
        m_context.hooks.startConfiguration();
        if (m_context.hooks.session)
            connect(m_context.hooks.session, &ControllerBase::stateChanged, this,
                    [start = m_context.hooks.startConfiguration] { start(); });
    }
    m_saleData->reloadAll(m_context.restaurantId());
    connect(m_order.get(), &CurrentOrderController::quantityLimitReached, this, [this] {
        showToast(this, entry_limits::quantityLimitMessage(), ToastLength::longTime, MessageColors::amber);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new SaleScaffold(m_context, this);
    layout->addWidget(m_scaffold);
    buildCatalogue();
}

void SalePage::buildCatalogue()
{
    // A QCoro task starts running at the call, so the pages load while the views are built.
    // Nothing awaits it, and letting the task go out of scope does not stop the load.
    QCoro::Task<void> loading = m_pages->loadPages();
    auto* catalogue = new CatalogPagesView(m_pages.get(), m_saleData.get());
    catalogue->setObjectName(QStringLiteral("catalogPages"));
    connect(catalogue, &CatalogPagesView::articleTapped, this,
            [this](const Article& article) { product_entry::addArticle(article, *m_order, *this); });
    SaleView* view = saleView();
    view->setCatalogue(catalogue);
    // The registry is asked for the shift controller when the closed view calls this function, not
    // while the page is built.
    view->setShiftClosedView(
        new ShiftClosedView(m_context, [&registry = m_registry] { return registry.get<OpenShiftController>(); }));
    view->setLayoutEditHints(new LayoutEditHint(m_pages.get()), new LayoutEditHint(m_pages.get()));
    // The view is the receiver, so the connection ends with it, and the plain pointer is the
    // sender itself, which exists whenever the signal arrives.
    connect(m_pages.get(), &ControllerBase::stateChanged, view,
            [view, pages = m_pages.get()] { view->setLayoutEditing(pages->state().editMode); });
    // The signal reports later changes only, so the present mode is set by hand.
    view->setLayoutEditing(m_pages->state().editMode);

    const auto downloading = m_context.hooks.downloading;
    if (!downloading)
        return;
    // Any publisher may signal a change in the download, so each one makes the catalogue ask the
    // function again; the call at the end sets the starting value.
    const auto follow = [catalogue, downloading] { catalogue->setDataDownloadRunning(downloading()); };
    for (const QPointer<ControllerBase>& publisher : m_context.hooks.publishers) {
        if (publisher)
            connect(publisher, &ControllerBase::stateChanged, catalogue, follow);
    }
    follow();
}

// Left to QWidget, the children would be deleted after this class's members, when the context and
// perhaps the controllers are gone. The shared pointers may not be the last owners either, hence
// the explicit close() calls.
SalePage::~SalePage()
{
    // The views go first: they read the controllers to the end.
    delete m_scaffold;
    // Loads still on their way publish nothing any more.
    m_order->close();
    m_saleData->close();
    m_pages->close();
}

SaleView* SalePage::saleView() const
{
    return m_scaffold->saleView();
}
