/*
 * Holds the open tickets of one page, split into the employee's own and the others', together with
 * the ticked ones and the progress of loading and deleting. Loading fills allTickets, and
 * searching rebuilds both sections from it without another request. Deleting works on the ticked
 * tickets and records what was confirmed, but leaves the lists and the selection as they are until
 * the next load.
 */
#include "features/tickets/presentation/open_tickets/open_tickets_controller.h"

#include "features/tickets/domain/ticket_figures.h"

#include <QPointer>

namespace {

// Ownership goes by the employee's id, so two employees with the same name stay apart.
bool belongsTo(const Ticket& ticket, qint64 employeeId)
{
    return ticket.employee.id == employeeId;
}

} // namespace

OpenTicketsController::OpenTicketsController(GetOpenTickets getOpenTickets, DeleteOpenTicket deleteOpenTicket,
                                             QObject* parent)
    : Controller<OpenTicketsState>({}, parent)
    , m_getOpenTickets(std::move(getOpenTickets))
    , m_deleteOpenTicket(std::move(deleteOpenTicket))
{
}

QCoro::Task<void> OpenTicketsController::loadOpenTicketsList(qint64 employeeId, qint64 restaurantId)
{
    // The page may be closed while the request runs; self then turns null and the coroutine ends
    // without touching members.
    QPointer<OpenTicketsController> self(this);
    change([](OpenTicketsState& s) {
        s.loadStatus = BlocDataStatus::loading;
        s.actionStatus = BlocDataStatus::initial;
    });
    QCoro::Task<Result<QList<Ticket>>> loading = m_getOpenTickets(restaurantId);
    const Result<QList<Ticket>> loaded = co_await std::move(loading);
    if (!self)
        co_return;
    // A failed load changes only the status and the message, so the tickets and ticks from before
    // remain.
    if (loaded.isFailure()) {
        change([&](OpenTicketsState& s) {
            s.loadStatus = BlocDataStatus::failure;
            s.message = loaded.failure().message();
        });
        co_return;
    }
    QList<Ticket> mine;
    QList<Ticket> others;
    for (const Ticket& ticket : loaded.value())
        (belongsTo(ticket, employeeId) ? mine : others).append(ticket);
    change([&](OpenTicketsState& s) {
        s.allTickets = loaded.value();
        s.myTickets = ticket_figures::sortedByNameDescending(std::move(mine));
        s.otherTickets = ticket_figures::sorted(std::move(others), TicketsTableOrder::name);
        // Ticks are matched by comparing whole tickets, so an old entry might equal none of the
        // newly read ones.
        s.selectedTickets.clear();
        s.actionStatus = BlocDataStatus::initial;
        s.loadStatus = BlocDataStatus::success;
    });
}

void OpenTicketsController::selectTicket(const Ticket& ticket)
{
    change([&](OpenTicketsState& s) { s.selectedTickets.append(ticket); });
}

void OpenTicketsController::unselectTicket(const Ticket& ticket)
{
    change([&](OpenTicketsState& s) { s.selectedTickets.removeOne(ticket); });
}

void OpenTicketsController::searchTickets(const QString& query, qint64 employeeId)
{
    change([&](OpenTicketsState& s) {
        s.myTickets.clear();
        s.otherTickets.clear();
        for (const Ticket& ticket : std::as_const(s.allTickets)) {
            // An empty query lets every ticket through, which restores the full sections.
            if (!query.isEmpty() && !ticket_figures::matches(ticket, query))
                continue;
            (belongsTo(ticket, employeeId) ? s.myTickets : s.otherTickets).append(ticket);
        }
    });
}

void OpenTicketsController::sortTickets(TicketsTableOrder order)
{
    // Only the two sections are reordered; allTickets keeps the order in which it was received.
    change([&](OpenTicketsState& s) {
        s.order = order;
        s.myTickets = ticket_figures::sorted(s.myTickets, order);
        s.otherTickets = ticket_figures::sorted(s.otherTickets, order);
    });
}

void OpenTicketsController::showAllTickets()
{
    change([](OpenTicketsState& s) { s.showAll = true; });
}

QCoro::Task<void> OpenTicketsController::deleteSelectedTickets()
{
    // One deletion at a time: a second would cancel the same tickets again.
    if (state().actionStatus == BlocDataStatus::loading)
        co_return;
    QPointer<OpenTicketsController> self(this);
    // A copy, because the selection in the state can change during the waits while this loop must
    // go on over the same tickets.
    const QList<Ticket> selected = state().selectedTickets;
    change([](OpenTicketsState& s) {
        s.actionStatus = BlocDataStatus::loading;
        s.cancelledTickets.clear();
    });
    QList<Ticket> cancelled;
    QStringList refusals;
    for (const Ticket& ticket : selected) {
        QCoro::Task<Result<Unit>> cancelling = m_deleteOpenTicket(ticket.id);
        const Result<Unit> result = co_await std::move(cancelling);
        if (!self)
            co_return;
        // With a single ticket the refusal's text stands alone; with several, each line starts
        // with the ticket's name so the operator can tell them apart. A refusal does not stop the
        // loop.
        if (result.isValue())
            cancelled.append(ticket);
        else
            refusals.append(selected.size() == 1 ? result.failure().message()
                                                 : ticket.name + QStringLiteral(": ") + result.failure().message());
    }
    // If three tickets are ticked and the second is refused, cancelledTickets holds two and the
    // status is failure, so a failure does not mean that nothing was cancelled. With nothing
    // ticked the loop is skipped and the result is success.
    change([&](OpenTicketsState& s) {
        s.cancelledTickets = cancelled;
        s.actionStatus = refusals.isEmpty() ? BlocDataStatus::success : BlocDataStatus::failure;
        if (!refusals.isEmpty())
            s.message = refusals.join(QLatin1Char('\n'));
    });
}
