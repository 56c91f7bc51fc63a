/*
 * Carries out the entries of the order menu and gathers the facts that decide which entries are
 * offered. runOrderMenuAction() sends each option to the order controller, a dialog, a hook or
 * another screen, with a permission or a confirmation in between where the option needs one.
 * Assigning, moving and splitting a ticket are refused while it has unsent lines, because the
 * order is cleared when their screens return. Dialogs and screens answer later, so their callbacks
 * hold guarded pointers and copies.
 */
#include "features/sales/presentation/screen/order_menu_action.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/sales/presentation/screen/save_ticket_dialog.h"
#include "ui/messages/snack_bar.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/theme/message_colors.h"
#include "ui/messages/toast.h"
#include "ui/router/permission_ask.h"
#include "ui/widgets/confirm_action_dialog.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

const QString kSaveBeforeSplitText =
    QStringLiteral("Guarda los productos nuevos del ticket antes de dividirlo.");

// The terminal's data downloaded again and every screen source read anew,
// one step after the other.
QCoro::Task<void> synchronize(SaleScreenContext context)
{
    // The context is a by-value parameter because the coroutine goes on after its caller has
    // returned. The preferences are read once, before the first wait, so the download and the
    // reload work on the same restaurant.
    const AppPrefs prefs = context.prefs();
    // A hook that is not set is skipped, and the steps after it still run.
    if (context.hooks.syncTerminalData) {
        auto download = context.hooks.syncTerminalData(prefs.restaurant.id, prefs.tpv.id);
        co_await std::move(download);
    }
    if (context.saleData) {
        auto reload = context.saleData->reloadAll(prefs.restaurant.id);
        co_await std::move(reload);
    }
    if (context.hooks.reloadAppPrefs) {
        auto reload = context.hooks.reloadAppPrefs();
        co_await std::move(reload);
    }
    if (context.hooks.loadPaymentMethods) {
        auto load = context.hooks.loadPaymentMethods();
        co_await std::move(load);
    }
}

// A fresh order and the open tickets read again, after a screen that
// changed the ticket returned.
void startOver(const SaleScreenContext& context)
{
    if (context.order)
        context.order->clearOrder();
    if (context.saleData)
        context.saleData->loadOpenTickets(context.restaurantId());
}

// Pushes the screen; when it returns a value the order starts over.
void pushThenStartOver(QWidget* from, const SaleScreenContext& context, const QString& route,
                       const QVariant& argument)
{
    AppRouter* router = AppRouter::of(from);
    if (!router)
        return;
    // The callback keeps its own copy of the context, since the caller's reference need not last
    // until the screen returns.
    router->push(route, argument, from, [context](const QVariant&) { startOver(context); });
}

QList<qint64> ticketIdList(const CurrentOrderState& state)
{
    // The assign and combine screens are given a list of ids, so the one ticket is wrapped in a
    // list.
    return {state.ticket.id};
}

// Handing the ticket over or moving it starts the order over, so lines not
// yet saved would be lost: the action is refused until they are saved.
bool refusedForUnsentLines(QWidget* from, const CurrentOrderState& state)
{
    // An order without lines counts as having none unsent, so it is not refused.
    const bool unsent =
        std::any_of(state.items.cbegin(), state.items.cend(), [](const OrderItem& line) { return !line.isReadOnly; });
    if (unsent)
        showToast(from, kUnsentLinesMessage, ToastLength::longTime, MessageColors::amber);
    return unsent;
}

} // namespace

// The order must not be null here; OrderMenuButton tests it before it calls.
OrderMenuInputs orderMenuInputs(const SaleScreenContext& context)
{
    const CurrentOrderState& state = context.order->state();
    const Employee employee = context.employee();
    return {.hasTicket = state.hasTicket(),
            .hasLines = !state.items.isEmpty(),
            .hasCustomer = !state.customer.isEmpty(),
            .printersConfigured = !context.printers().isEmpty(),
            .mayOpenDrawer = employee.allows(RolePermission::openDrawerWithoutSale),
            .mayReprint = employee.allows(RolePermission::reprintReceipts)};
}

void runOrderMenuAction(QWidget* from, const SaleScreenContext& context, PopUpMenuOption option)
{
    QPointer<CurrentOrderController> order = context.order;
    if (!order)
        return;
    // Read only while this call runs. What a later callback needs, such as the ids or the route
    // argument, is copied out of the state first.
    const CurrentOrderState& state = order->state();
    const qint64 restaurant = context.restaurantId();
    const Employee employee = context.employee();
    switch (option) {
    case PopUpMenuOption::synchronize:
        // The task is not awaited: QCoro starts it at once, and this function returns while the
        // later steps are still waiting their turn.
        synchronize(context);
        return;
    case PopUpMenuOption::clear:
        // The order is cleared only from the dialog's callback. If the controller is gone by then,
        // the dialog is still accepted and closes.
        ConfirmActionDialog::ask(from, QStringLiteral("¿Estás seguro de querer limpiar la orden?"),
                                 [order](QDialog& dialog) {
                                     if (order)
                                         order->clearOrder();
                                     dialog.accept();
                                 });
        return;
    case PopUpMenuOption::cancelTicket:
        // Two answers are needed in turn, the permission and then the confirmation. The widget may
        // disappear during the first, so the captured pointer is tested before it becomes the
        // parent of the second.
        askPermission(from, employee, RolePermission::deleteOpenTicketItems, [from = QPointer<QWidget>(from), order] {
            if (!from)
                return;
            ConfirmActionDialog::ask(from, QStringLiteral("¿Estás seguro de querer cancelar la orden?"),
                                     [order](QDialog& dialog) {
                                         if (order)
                                             order->cancelTicket();
                                         dialog.accept();
                                     });
        });
        return;
    case PopUpMenuOption::printBill:
        // Nothing is printed from here. The save carries a mark of what is to follow, which
        // OrderOutcomeListener reads from the state as updatedAfter and passes on to the
        // ticketSaved hook.
        order->saveTicketChanges(restaurant, employee.id, TicketUpdatedAfter::reprintBill);
        return;
    case PopUpMenuOption::reprintOrder:
        order->saveTicketChanges(restaurant, employee.id, TicketUpdatedAfter::reprintOrder);
        return;
    case PopUpMenuOption::assignToTicket: {
        // Tested before the permission is asked for, so nobody is asked to approve an action that
        // would then be refused.
        if (refusedForUnsentLines(from, state))
            return;
        const QList<qint64> ids = ticketIdList(state);
        askPermission(from, employee, RolePermission::manageOpenTickets,
                      [from = QPointer<QWidget>(from), context, ids] {
                          if (from)
                              pushThenStartOver(from, context, AppRoutes::assignTicket, QVariant::fromValue(ids));
                      });
        return;
    }
    case PopUpMenuOption::editTicket:
        SaveTicketDialog::open(from, context, true);
        return;
    case PopUpMenuOption::addCustomer:
        if (AppRouter* router = AppRouter::of(from)) {
            // Only a result that holds a customer changes the order; a return without one leaves
            // the present customer. Unlike the ticket screens below, this one does not start the
            // order over.
            router->push(AppRoutes::orderCustomer, {}, from, [order](const QVariant& result) {
                if (const auto customer = RouteRequest::valueAs<Customer>(result); customer && order)
                    order->setCustomer(*customer);
            });
        }
        return;
    case PopUpMenuOption::moveTicket: {
        if (refusedForUnsentLines(from, state))
            return;
        // The open tickets are copied as they are now, before the permission is asked for; without
        // a sale data controller the list is empty.
        const QList<Ticket> open = context.saleData ? context.saleData->state().openTickets : QList<Ticket>{};
        const QVariantMap argument{{QStringLiteral("ticketsOpen"), QVariant::fromValue(open)},
                                   {QStringLiteral("ticketSelected"), QVariant::fromValue(ticketIdList(state))}};
        // The same permission the open-tickets screen asks for moving.
        askPermission(from, employee, RolePermission::splitMergeTicketsItems,
                      [from = QPointer<QWidget>(from), context, argument] {
                          if (from)
                              pushThenStartOver(from, context, AppRoutes::combineTicket, argument);
                      });
        return;
    }
    case PopUpMenuOption::splitTicket: {
        // Only lines already on the ticket can be split: the back office
        // knows no others, and they would be lost.
        if (std::any_of(state.items.begin(), state.items.end(), [](const OrderItem& line) { return !line.isReadOnly; })) {
            showSnackBar(from, buildErrorSnackBar(from, kSaveBeforeSplitText));
            return;
        }
        // The screen receives the ticket and its lines as copies, so a later state of the order
        // does not change what it was opened with.
        const QVariantMap argument{{QStringLiteral("ticket"), QVariant::fromValue(state.ticket)},
                                   {QStringLiteral("products"), QVariant::fromValue(state.items)}};
        askPermission(from, employee, RolePermission::splitMergeTicketsItems,
                      [from = QPointer<QWidget>(from), context, argument] {
                          if (from)
                              pushThenStartOver(from, context, AppRoutes::splitTicket, argument);
                      });
        return;
    }
    case PopUpMenuOption::openCashDrawer:
        // The printers are read at the click, not when the menu was opened. Without the hook the
        // entry does nothing.
        if (context.hooks.openCashDrawer)
            context.hooks.openCashDrawer(context.printers());
        return;
    }
}
