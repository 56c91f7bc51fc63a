#pragma once

#include "core/state/controller.h"
#include "features/tickets/domain/usecases/combine_tickets.h"
#include "features/tickets/presentation/combine_tickets/combine_tickets_state.h"

#include <QCoro/QCoroTask>

// The state of one move page; the registry builds one per page. It loads
// nothing when made.
class CombineTicketsController : public Controller<CombineTicketsState> {
    Q_OBJECT
public:
    explicit CombineTicketsController(CombineTickets combineTickets, QObject* parent = nullptr);

    void chooseTarget(const Ticket& ticket);
    // Moves the tickets into the chosen destination; nothing without one.
    QCoro::Task<void> combine(QList<qint64> ticketIds);

private:
    CombineTickets m_combineTickets;
};
