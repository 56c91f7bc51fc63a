#pragma once

#include "features/tickets/split/domain/split_ticket_draft.h"
#include "model/tickets/order_item.h"
#include "model/tickets/ticket.h"

#include <QHash>
#include <QList>

// The split editor's rules on drafts, as plain functions of their input.
namespace split_drafts {

// A line already on the server's ticket, with the id of its ticket line.
bool isSentLine(const OrderItem& line);

// Each line sold by the unit becomes one line of quantity 1 per unit (none
// for 0); any other line stays whole.
QList<OrderItem> expandUnitLines(const QList<OrderItem>& lines);

// Draft 1 holds every sent line of the ticket, unit by unit; draft 2 is
// empty and named after the ticket with " - 1".
QList<SplitTicketDraft> initialDrafts(const Ticket& ticket, qint64 restaurantId, const QList<OrderItem>& lines);

// The selected items taken out of their drafts and appended, in selection
// order, to the target draft, whose items are numbered again.
QList<SplitTicketDraft> moveItems(QList<SplitTicketDraft> drafts, const QList<SplitTicketItem>& selected, int target);

// The empty draft that follows the last one, named after the first.
SplitTicketDraft nextDraft(const QList<SplitTicketDraft>& drafts);

// One entry per ticket line, in order of first appearance, holding the sum
// of the quantities of its units.
QList<SplitTicketItem> mergeDraftItems(const QList<SplitTicketItem>& items);

// What the ticket being split must hold for the drafts to be true: the
// quantity of each ticket line in the drafts whose ticket is not made yet,
// in millionths, by line id.
QHash<qint64, qint64> heldQuantities(const QList<SplitTicketDraft>& drafts, const QList<int>& made);

// The same of a ticket as the back office holds it.
QHash<qint64, qint64> heldQuantities(const Ticket& ticket);

} // namespace split_drafts
