/*
 * Opens the customer page on a tap and puts the customer it answers with on the order. The answer
 * does not touch the button itself: render() follows the order's state changes, whoever makes
 * them.
 */
#include "features/sales/presentation/screen/customer_button.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/theme/icon_font.h"

#include <QPointer>

CustomerButton::CustomerButton(const SaleScreenContext& context, QWidget* parent)
    : QToolButton(parent), m_context(context)
{
    setObjectName(QStringLiteral("customerButton"));
    setMinimumSize(48, 48);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, &CustomerButton::choose);
    connect(context.order, &ControllerBase::stateChanged, this, &CustomerButton::render);
    render();
}

void CustomerButton::render()
{
    const bool chosen = !m_context.order->state().customer.isEmpty();
    setIconGlyph(this, chosen ? AppIcon::howToReg : AppIcon::personAdd, 24);
    setToolTip(chosen ? m_context.order->state().customer.name : QStringLiteral("Añadir cliente"));
}

void CustomerButton::choose()
{
    AppRouter* router = AppRouter::of(this);
    if (!router)
        return;
    // The answer arrives after this method has returned, so the order is held by a QPointer and
    // checked again before use.
    QPointer<CurrentOrderController> order = m_context.order;
    router->push(AppRoutes::orderCustomer, {}, order.data(), [order](const QVariant& result) {
        // A result that holds no Customer leaves the order's present customer in place.
        if (const auto customer = RouteRequest::valueAs<Customer>(result); customer && order)
            order->setCustomer(*customer);
    });
}
