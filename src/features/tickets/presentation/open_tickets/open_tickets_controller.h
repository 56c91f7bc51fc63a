#pragma once

#include "core/state/controller.h"
#include "core/tickets/usecases/get_open_tickets.h"
#include "features/tickets/domain/usecases/delete_open_ticket.h"
#include "features/tickets/presentation/open_tickets/open_tickets_state.h"

#include <QCoro/QCoroTask>

// The state of one open-tickets page; the registry builds one per page.
class OpenTicketsController : public Controller<OpenTicketsState> {
    Q_OBJECT
public:
    OpenTicketsController(GetOpenTickets getOpenTickets, DeleteOpenTicket deleteOpenTicket,
                          QObject* parent = nullptr);

    // Downloads the open tickets: the employee's own by name descending, the
    // others' by name ascending; empties the selection.
    QCoro::Task<void> loadOpenTicketsList(qint64 employeeId, qint64 restaurantId);

    void selectTicket(const Ticket& ticket);
    // Unticks the first equal entry only.
    void unselectTicket(const Ticket& ticket);

    // Filters the whole list again on every call, so that a shorter query
    // widens it; both sections keep the server's order.
    void searchTickets(const QString& query, qint64 employeeId);
    void sortTickets(TicketsTableOrder order);
    void showAllTickets();

    // Cancels the ticked tickets one after the other. Each ticket's own
    // answer counts: the confirmed ones end in cancelledTickets; any refusal
    // ends the deletion in failure with its text, else it ends in success.
    QCoro::Task<void> deleteSelectedTickets();

private:
    GetOpenTickets m_getOpenTickets;
    DeleteOpenTicket m_deleteOpenTicket;
};
