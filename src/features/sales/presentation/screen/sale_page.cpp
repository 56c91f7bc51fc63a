#include "features/sales/presentation/screen/sale_page.h"

#include "core/registry/service_registry.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/sales/presentation/screen/sale_scaffold.h"

#include <QVBoxLayout>

SalePage::SalePage(ServiceRegistry& registry, SaleScreenHooks hooks, QWidget* parent)
    : QWidget(parent), m_order(registry.get<CurrentOrderController>()),
      m_saleData(registry.get<SaleDataController>())
{
    setObjectName(QStringLiteral("salePage"));
    m_context.order = m_order.get();
    m_context.saleData = m_saleData.get();
    m_context.hooks = std::move(hooks);
    if (m_context.hooks.startConfiguration)
        m_context.hooks.startConfiguration();
    m_saleData->reloadAll(m_context.restaurantId());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new SaleScaffold(m_context, this);
    layout->addWidget(m_scaffold);
}

SalePage::~SalePage()
{
    // The views go first: they read the controllers to the end.
    delete m_scaffold;
    // Loads still on their way publish nothing any more.
    m_order->close();
    m_saleData->close();
}

SaleView* SalePage::saleView() const
{
    return m_scaffold->saleView();
}
