#pragma once

#include "model/staff/employee.h"
#include "model/tickets/ticket.h"

#include <QCoro/QCoroTask>
#include <QList>

// The last download of open tickets, kept under "tickets". Throws
// CacheException when the stored value is not a ticket list.
class OpenTicketsLocalDataSource {
public:
    virtual ~OpenTicketsLocalDataSource() = default;

    // Deletes the key, then writes the list whole.
    virtual QCoro::Task<void> replaceStoredTickets(QList<Ticket> tickets) = 0;
    // The stored list; empty when there is none.
    virtual QCoro::Task<QList<Ticket>> getStoredTickets() = 0;
    // The stored employees ("employees") whose lower-case name holds the
    // lower-case query, in stored order; all of them for an empty query.
    virtual QCoro::Task<QList<Employee>> getEmployees(QString query) = 0;
};
