/*
 * Moves a set of tickets into one chosen destination and publishes the progress as states.
 * chooseTarget() has to come first; combine() then goes through loading to success or failure. A
 * failed move is followed by a second request, which tells whether the tickets involved are still
 * open.
 */
#include "features/tickets/presentation/combine_tickets/combine_tickets_controller.h"

#include <QPointer>

CombineTicketsController::CombineTicketsController(CombineTickets combineTickets, StillOpenTickets stillOpen,
                                                   QObject* parent)
    : Controller<CombineTicketsState>({}, parent), m_combineTickets(std::move(combineTickets)),
      m_stillOpen(std::move(stillOpen))
{
}

void CombineTicketsController::chooseTarget(const Ticket& ticket)
{
    CombineTicketsState next = state();
    next.targetTicket = ticket;
    emitState(std::move(next));
}

QCoro::Task<void> CombineTicketsController::combine(QList<qint64> ticketIds)
{
    // The loading status doubles as the lock: a second call while a move runs ends here and sends
    // nothing.
    if (!state().targetTicket || state().status == BlocDataStatus::loading)
        co_return;
    // The controller may be destroyed during either wait, so self is tested after each one before
    // any member is used.
    QPointer<CombineTicketsController> self(this);
    CombineTicketsState loading = state();
    loading.status = BlocDataStatus::loading;
    emitState(loading);
    QCoro::Task<Result<Unit>> combining = m_combineTickets(ticketIds, state().targetTicket->id);
    const Result<Unit> combined = co_await std::move(combining);
    if (!self)
        co_return;
    if (combined.isValue()) {
        CombineTicketsState next = state();
        next.status = BlocDataStatus::success;
        emitState(std::move(next));
        co_return;
    }
    // What the back office holds decides what the screens show: a ticket
    // moved or charged meanwhile is no longer offered nor kept on screen.
    const qint64 destinationId = state().targetTicket->id;
    // The destination counts too: moving two tickets asks about three, and an answer of two sets
    // ticketsGone. If this reading fails as well, ticketsGone stays false.
    QList<qint64> touched = ticketIds;
    touched.append(destinationId);
    QCoro::Task<Result<QList<qint64>>> reading = m_stillOpen(touched);
    const Result<QList<qint64>> open = co_await std::move(reading);
    if (!self)
        co_return;
    CombineTicketsState next = state();
    next.status = BlocDataStatus::failure;
    next.message = combined.failure().message();
    next.ticketsGone = open.isValue() && open.value().size() < touched.size();
    emitState(std::move(next));
}
