/*
 * Waits for a save or a cancellation of the order to end and does what follows. handle() copies
 * the published state, shows a failure as a toast and passes a success to ticketSaved() or
 * ticketCancelled(). Those two build an outcome from the copy for the matching hook, then clear
 * the order, have the open tickets read again and show a message.
 */
#include "features/sales/presentation/screen/order_outcome_listener.h"

#include "features/sales/domain/saved_line_ids.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/sales/presentation/screen/save_ticket_dialog.h"
#include "ui/messages/snack_bar.h"
#include "ui/messages/toast.h"

#include <QColor>
#include <QWidget>

namespace {

const QColor kFailureBackground(0xF44336);

std::optional<Customer> customerOrNone(const Customer& customer)
{
    if (customer.isEmpty())
        return std::nullopt;
    return customer;
}

} // namespace

OrderOutcomeListener::OrderOutcomeListener(QWidget* view, const SaleScreenContext& context)
    : QObject(view), m_view(view), m_context(context)
{
    connect(context.order, &ControllerBase::stateChanged, this, &OrderOutcomeListener::handle);
}

SavedTicketOutcome OrderOutcomeListener::savedOutcome(const CurrentOrderState& state, const QString& employeeName,
                                                      const AppPrefs& prefs)
{
    SavedTicketOutcome outcome;
    outcome.employeeName = employeeName;
    outcome.comments = state.commentsInput.value();
    outcome.name = state.nameInput.value();
    outcome.savedTicket = state.savedTicket;
    outcome.linesWithIds = linesWithSavedIds(state.items, state.savedTicket);
    // True only when the save was started by the menu's reprint of the order.
    outcome.resendAll = state.updatedAfter == TicketUpdatedAfter::reprintOrder;
    // The bill takes its name and comments from the ticket as saved, while the outcome's own name
    // and comments above come from the input fields. Lines, order type and customer are those of
    // the order.
    outcome.billInfo = BillInfo{state.savedTicket.name, state.savedTicket.comments, state.orderTypeInput.value(),
                                state.items, customerOrNone(state.customer)};
    outcome.billEmployeeName = state.savedTicket.employee.name;
    outcome.tpvName = prefs.tpv.name;
    outcome.restaurant = prefs.restaurant;
    outcome.updatedAfter = state.updatedAfter;
    return outcome;
}

CancelledLinesOutcome OrderOutcomeListener::cancelledOutcome(const CurrentOrderState& state,
                                                             const QString& employeeName, const AppPrefs& prefs)
{
    CancelledLinesOutcome outcome;
    outcome.employeeName = employeeName;
    outcome.comments = state.commentsInput.value();
    outcome.name = state.nameInput.value();
    outcome.ticket = state.ticket;
    // Lines never sent were never cooked: nothing to call back.
    for (const OrderItem& line : state.items) {
        // The outcome gets copies marked as cancelled, and the state keeps its lines unmarked.
        // With two sent lines and one unsent, it holds two.
        if (line.isReadOnly)
            outcome.lines.append(line.withCanceled(true));
    }
    outcome.tpvName = prefs.tpv.name;
    return outcome;
}

void OrderOutcomeListener::handle()
{
    if (!m_context.order || !m_view)
        return;
    // A copy: the steps below publish new states.
    const CurrentOrderState state = m_context.order->state();
    // A failure does not clear the order, so its lines are still there for another try.
    if (state.saveStatus == SendFormStatus::failure || state.cancelStatus == SendFormStatus::failure)
        showToast(m_view, state.message, ToastLength::shortTime, kFailureBackground);
    if (state.saveStatus == SendFormStatus::success)
        ticketSaved(state);
    if (state.cancelStatus == SendFormStatus::success)
        ticketCancelled(state);
}

void OrderOutcomeListener::ticketSaved(const CurrentOrderState& state)
{
    // Concerns an order that had no ticket before this save, in a narrow window. The search starts
    // at the top-level window because the dialog need not be a child of this view.
    if (SaleWindow::isNarrow(m_view) && !state.hasTicket()) {
        for (SaveTicketDialog* dialog : m_view->window()->findChildren<SaveTicketDialog*>())
            dialog->close();
    }
    // The hook runs before startOver(), while the controller still holds the order that was saved.
    if (m_context.hooks.ticketSaved)
        m_context.hooks.ticketSaved(savedOutcome(state, m_context.employee().name, m_context.prefs()));
    // Clearing the order publishes a new state, so handle() can run again inside this call; the
    // copy made there keeps the values used here unchanged.
    startOver();
    showSnackBar(m_view, buildSuccessSnackBar(m_view, kSavedMessage));
}

void OrderOutcomeListener::ticketCancelled(const CurrentOrderState& state)
{
    // As with a save, the outcome is handed over before the order is cleared. It lists the sent
    // lines only, so it can be empty.
    if (m_context.hooks.linesCancelled)
        m_context.hooks.linesCancelled(cancelledOutcome(state, m_context.employee().name, m_context.prefs()));
    startOver();
    showSnackBar(m_view, buildSuccessSnackBar(m_view, kCancelledMessage));
}

void OrderOutcomeListener::startOver()
{
    // The order is cleared first and the tickets are requested after, so the screen does not keep
    // the finished order while the list loads.
    m_context.order->clearOrder();
    if (m_context.saleData)
        m_context.saleData->loadOpenTickets(m_context.restaurantId());
}
