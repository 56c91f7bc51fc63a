/*
 * Decides from the sale data and the current order type whether the order needs another type, and
 * hands the answer to setOrderType. The decision is a static function without side effects; follow
 * feeds it both controllers' states and writes when it returns a value. Only the sale data's
 * changes trigger it, so the employee's own choice isn't questioned until that data changes again.
 */
#include "features/sales/presentation/order_type_follower.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"

#include <algorithm>

OrderTypeFollower::OrderTypeFollower(SaleDataController& saleData, CurrentOrderController& order, QObject* parent)
    : QObject(parent), m_saleData(&saleData), m_order(&order)
{
    connect(&saleData, &ControllerBase::stateChanged, this, &OrderTypeFollower::follow);
    // The sale data may have loaded before this object existed, and no signal would tell of it.
    follow();
}

std::optional<QString> OrderTypeFollower::orderTypeAfter(const SaleDataState& data, const QString& current)
{
    // Until a load succeeds, the method list can't show that the chosen type is gone.
    if (data.categoriesStatus != BlocDataStatus::success)
        return std::nullopt;
    const QList<DeliveryMethod>& methods = data.deliveryMethods;
    const bool exists = std::any_of(methods.cbegin(), methods.cend(),
                                    [&current](const DeliveryMethod& m) { return m.name == current; });
    if (!current.isEmpty() && exists)
        return std::nullopt;
    const auto fallback =
        std::find_if(methods.cbegin(), methods.cend(), [](const DeliveryMethod& m) { return m.isDefault; });
    const QString next = fallback == methods.cend() ? QString() : fallback->name;
    // With no type chosen and no default both are empty, and the order is left untouched.
    if (next == current)
        return std::nullopt;
    return next;
}

void OrderTypeFollower::follow()
{
    // Either controller may be destroyed first; its QPointer is then null.
    if (!m_saleData || !m_order)
        return;
    if (const auto next = orderTypeAfter(m_saleData->state(), m_order->state().orderTypeInput.value()))
        m_order->setOrderType(*next);
}
