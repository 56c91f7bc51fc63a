/*
 * Builds the receipts screen under its title bar and starts loading its first page. ReceiptsView
 * observes the controller the page holds, so the view is created and connected before the load
 * begins, and the destructor closes the controller while the child widgets still exist.
 */
#include "features/cash_desk/receipts/presentation/receipts_page.h"

#include "features/cash_desk/receipts/presentation/receipts_controller.h"
#include "features/cash_desk/receipts/presentation/receipts_view.h"
#include "ui/widgets/app_bar.h"

#include <QVBoxLayout>

namespace {

qint64 restaurantIdOf(const ReceiptsScreenHooks& hooks)
{
    return hooks.prefs ? hooks.prefs().restaurant.id : 0;
}

} // namespace

ReceiptsPage::ReceiptsPage(std::shared_ptr<ReceiptsController> controller, ReceiptsScreenHooks hooks, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("receiptsPage"));
    // Read before hooks is moved into the view below; 0 when no prefs hook is set.
    const qint64 restaurantId = restaurantIdOf(hooks);

    auto* appBar = new AppBar(QStringLiteral("Recibos"), this);

    m_view = new ReceiptsView(m_controller.get(), restaurantId, std::move(hooks), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(m_view, 1);


    QCoro::Task<void> loading = m_controller->loadFirstReceiptsPage(restaurantId);
}

ReceiptsPage::~ReceiptsPage()
{
    // Nothing it publishes from here on reaches the widgets going away.
    m_controller->close();
}
