#pragma once

#include "model/enums/status_enums.h"
#include "model/enums/tickets_table_order.h"
#include "model/tickets/ticket.h"

#include <QList>
#include <QString>

// The open-tickets screen: the restaurant's open tickets split into the
// current employee's and the others', the ticked ones and the sort order.
struct OpenTicketsState {
    QList<Ticket> allTickets; // the last successful load, in the server's order
    QList<Ticket> myTickets;
    QList<Ticket> otherTickets;
    QList<Ticket> selectedTickets; // in the order they were ticked
    BlocDataStatus loadStatus = BlocDataStatus::initial;
    BlocDataStatus actionStatus = BlocDataStatus::initial; // the last deletion
    QString message; // the last failure's text
    bool showAll = false; // the others' tickets were unlocked by PIN
    TicketsTableOrder order = TicketsTableOrder::name;
    // The tickets whose cancellation the back office confirmed in the last
    // deletion, in the order they were ticked.
    QList<Ticket> cancelledTickets;

    bool operator==(const OpenTicketsState&) const = default;
};
