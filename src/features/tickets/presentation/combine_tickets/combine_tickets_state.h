#pragma once

#include "model/enums/status_enums.h"
#include "model/tickets/ticket.h"

#include <QString>

#include <optional>

// Moving tickets into another open ticket.
struct CombineTicketsState {
    std::optional<Ticket> targetTicket; // the destination chosen
    BlocDataStatus status = BlocDataStatus::initial;
    QString message; // the last failure's text
    // After a failure, a ticket of the move (or its destination) is no
    // longer open on the back office: the list shown is out of date.
    bool ticketsGone = false;

    bool operator==(const CombineTicketsState&) const = default;
};
