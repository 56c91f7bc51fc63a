/*
 * Shows the save and charge buttons of the current order and runs what they start. Changes of the
 * order's state lead to render(), which reads the state anew and sets what is visible and enabled.
 * Saving needs an order type, then either opens the ticket dialog or writes the changes to the
 * ticket the order already has. Charging asks for a permission first; pushPayment() then checks
 * the state again and opens the payment route, whose result decides whether the order is cleared.
 */
#include "features/sales/presentation/screen/order_footer_view.h"

#include "core/formats/money_format.h"
#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/sales/presentation/screen/save_ticket_dialog.h"
#include "ui/messages/toast.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/permission_ask.h"
#include "ui/widgets/request_hold.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QColor kAmber(0xFFC107);

} // namespace

OrderFooterView::OrderFooterView(const SaleScreenContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("orderFooter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_save = new QPushButton(QStringLiteral("Guardar"), this);
    m_save->setObjectName(QStringLiteral("saveOrderButton"));
    m_save->setProperty("posRole", QStringLiteral("outlinedButton"));
    m_hold = new RequestHold(this);
    m_saving = m_hold->makeIndicator(this, QStringLiteral("saveOrderProgress"));
    m_charge = new QPushButton(QStringLiteral("Cobrar"), this);
    m_charge->setObjectName(QStringLiteral("chargeOrderButton"));
    m_charge->setProperty("posRole", QStringLiteral("filledButton"));
    row->addWidget(m_save, 1);
    row->addWidget(m_saving, 1);
    row->addWidget(m_charge, 1);
    m_hold->guard({m_save, m_charge});
    connect(m_save, &QPushButton::clicked, this, &OrderFooterView::save);
    connect(m_charge, &QPushButton::clicked, this, &OrderFooterView::charge);
    connect(context.order, &ControllerBase::stateChanged, this, &OrderFooterView::render);
    // The signal above tells only of later changes, so the state the order already has is drawn
    // once here.
    render();
}

void OrderFooterView::render()
{
    const CurrentOrderState& state = m_context.order->state();
    // The busy bar stands in the place of "Guardar" while the order is on its way.
    m_save->setVisible(!state.isWriting());
    m_hold->setHeld(state.isWriting());
    // The enabled state goes through the hold and not straight to the button, because the hold
    // guards this same button while the order is being written.
    m_hold->setEnabledAfter(m_charge, !state.items.isEmpty());
}

bool OrderFooterView::hasOrderType()
{
    if (!m_context.order->state().orderTypeInput.value().isEmpty())
        return true;
    showToast(this, kNoOrderType, ToastLength::shortTime, kAmber);
    return false;
}

void OrderFooterView::save()
{
    if (!hasOrderType())
        return;
    CurrentOrderController* order = m_context.order;
    // Without a ticket there is nothing to update yet, so the dialog takes over and this call
    // ends; the write below is for an order that already has one.
    if (!order->state().hasTicket()) {
        SaveTicketDialog::open(this, m_context, false);
        return;
    }
    order->saveTicketChanges(m_context.restaurantId(), m_context.employee().id, TicketUpdatedAfter::saveChanges);
}

void OrderFooterView::charge()
{
    // The answer may come after this view is gone. The guarded pointer is null by then and the
    // payment is dropped.
    askPermission(this, m_context.employee(), RolePermission::acceptPayments,
                  [self = QPointer<OrderFooterView>(this)] {
                      if (self)
                          self->pushPayment();
                  });
}

void OrderFooterView::pushPayment()
{
    // The permission asked may have let a request of the order start: the
    // payment page opens only on the order as the back office holds it.
    if (m_context.order->state().isWriting() || !hasOrderType())
        return;
    AppRouter* router = AppRouter::of(this);
    if (!router)
        return;
    const CurrentOrderState& state = m_context.order->state();
    // The sum is taken in cents and turned into a decimal once, at the end: 1250 cents become
    // 12.5.
    const double total = money::fromCents(order_amounts::orderTotalCents(state.items));
    const BillInfo bill{state.nameInput.value(), state.commentsInput.value(), state.orderTypeInput.value(),
                        state.items,
                        state.customer.isEmpty() ? std::nullopt : std::optional<Customer>(state.customer)};
    const SaleScreenContext& context = m_context;
    // The callback can run after this view is destroyed, so it captures guarded pointers and the
    // restaurant id by value, and neither this nor the context.
    QPointer<CurrentOrderController> order = context.order;
    QPointer<SaleDataController> saleData = context.saleData;
    const qint64 restaurant = context.restaurantId();
    router->push(AppRoutes::billPaymentLocation(shortestDecimalText(total), state.ticket.id),
                 QVariant::fromValue(bill), order.data(), [order, saleData, restaurant](const QVariant& result) {
                     // A result that does not convert to true, such as an empty QVariant, leaves
                     // the order as it was.
                     if (!result.toBool())
                         return;
                     if (order)
                         order->clearOrder();
                     if (saleData)
                         saleData->loadOpenTickets(restaurant);
                 });
}
