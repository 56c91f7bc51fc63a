#pragma once

#include "core/state/controller.h"
#include "features/tickets/domain/usecases/combine_tickets.h"
#include "features/tickets/domain/usecases/still_open_tickets.h"
#include "features/tickets/presentation/combine_tickets/combine_tickets_state.h"

#include <QCoro/QCoroTask>

// The state of one move page; the registry builds one per page. It loads
// nothing when made.
class CombineTicketsController : public Controller<CombineTicketsState> {
    Q_OBJECT
public:
    CombineTicketsController(CombineTickets combineTickets, StillOpenTickets stillOpen, QObject* parent = nullptr);

    void chooseTarget(const Ticket& ticket);
    // Moves the tickets into the chosen destination; nothing without one.
    // After a failure the tickets are read again: when one of them is no
    // longer open, its screen must read them anew (ticketsGone).
    QCoro::Task<void> combine(QList<qint64> ticketIds);

private:
    CombineTickets m_combineTickets;
    StillOpenTickets m_stillOpen;
};
