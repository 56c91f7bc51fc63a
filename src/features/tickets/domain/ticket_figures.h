#pragma once

#include "core/money/cents.h"
#include "model/enums/tickets_table_order.h"
#include "model/tickets/ticket.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the open-tickets list shows and sorts by.
namespace ticket_figures {

// The sum of the ticket's lines by the order's own rule (a weighed line's
// price is its amount); 0 for a ticket without lines.
money::Cents ticketAmountCents(const Ticket& ticket);

// The time a ticket was last changed: its update time, else its creation time.
std::optional<QDateTime> lastChange(const Ticket& ticket);

// How long ago the ticket was last changed, as the card shows it; empty
// when the ticket carries no time.
QString ticketAgeText(const Ticket& ticket, const QDateTime& now);

// Whether the lower-case name, or else the employee's lower-case name,
// holds the lower-case query.
bool matches(const Ticket& ticket, const QString& query);

// A sorted copy: name and employee ascending by code unit, amount and time
// descending; tickets without a time go last. Equal keys keep their order.
QList<Ticket> sorted(QList<Ticket> tickets, TicketsTableOrder order);

// A copy sorted by name, descending.
QList<Ticket> sortedByNameDescending(QList<Ticket> tickets);

} // namespace ticket_figures
