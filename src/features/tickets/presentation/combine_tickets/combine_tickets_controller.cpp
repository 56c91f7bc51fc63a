#include "features/tickets/presentation/combine_tickets/combine_tickets_controller.h"

#include <QPointer>

CombineTicketsController::CombineTicketsController(CombineTickets combineTickets, QObject* parent)
    : Controller<CombineTicketsState>({}, parent), m_combineTickets(std::move(combineTickets))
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
    if (!state().targetTicket || state().status == BlocDataStatus::loading)
        co_return;
    QPointer<CombineTicketsController> self(this);
    CombineTicketsState loading = state();
    loading.status = BlocDataStatus::loading;
    emitState(loading);
    QCoro::Task<Result<Unit>> combining = m_combineTickets(std::move(ticketIds), state().targetTicket->id);
    const Result<Unit> combined = co_await std::move(combining);
    if (!self)
        co_return;
    CombineTicketsState next = state();
    next.status = combined.isValue() ? BlocDataStatus::success : BlocDataStatus::failure;
    if (combined.isFailure())
        next.message = combined.failure().message();
    emitState(std::move(next));
}
