/*
 * Holds the split editor's steps from a ticket to drafts and back to quantities that can be
 * compared with the server's. initialDrafts breaks the sent lines into units in the first draft,
 * moveItems shifts them between drafts, and mergeDraftItems joins the units of a line again.
 * heldQuantities sums what should still be on the ticket, from the drafts or from the ticket
 * itself. Nothing is shared between calls: drafts come in and go out as values, and their numbers
 * start at 1, one above their list index.
 */
#include "features/tickets/split/domain/split_drafts.h"

#include "core/money/order_line_amount.h"

#include <QHash>

#include <cmath>

namespace split_drafts {

namespace {

SplitTicketItem itemOf(const OrderItem& line, int position)
{
    SplitTicketItem item;
    // The articleId of a sent line is the id of its ticket line, and merging and the held
    // quantities are keyed by it.
    item.itemId = line.articleId;
    if (line.variantSelected)
        item.variantId = line.variantSelected->id;
    item.position = position;
    item.ticketNumber = 1;
    item.name = line.name;
    item.saleFor = line.saleFor;
    // A line sold by the unit arrives already expanded, so its quantity is 1 here; a weighed line
    // keeps its whole weight.
    item.quantity = order_amounts::isSoldByUnit(line) ? double(line.quantity) : order_amounts::weighedQuantity(line);
    item.price = line.price;
    item.comments = line.comments;
    item.modifiers = line.modifiersSelected;
    return item;
}

// A draft with the first draft's ticket data and no items.
SplitTicketDraft emptyDraftLike(const SplitTicketDraft& first, int number, const QString& name)
{
    // Comments and customer are not carried over and keep their defaults.
    return {.number = number,
            .employeeId = first.employeeId,
            .restaurantId = first.restaurantId,
            .name = name,
            .deliveryMethod = first.deliveryMethod,
            .paymentMethod = first.paymentMethod,
            .orderType = first.orderType};
}

} // namespace

bool isSentLine(const OrderItem& line)
{
    return line.isReadOnly && line.articleId > 0;
}

QList<OrderItem> expandUnitLines(const QList<OrderItem>& lines)
{
    QList<OrderItem> expanded;
    for (const OrderItem& line : lines) {
        if (!order_amounts::isSoldByUnit(line)) {
            expanded.append(line);
            continue;
        }
        for (qint64 unit = 0; unit < line.quantity; ++unit)
            expanded.append(line.withQuantity(1));
    }
    return expanded;
}

QList<SplitTicketDraft> initialDrafts(const Ticket& ticket, qint64 restaurantId, const QList<OrderItem>& lines)
{
    SplitTicketDraft first{.number = 1,
                           .employeeId = ticket.employee.id,
                           .restaurantId = restaurantId,
                           .name = ticket.name,
                           .comments = ticket.comments,
                           .deliveryMethod = ticket.deliveryMethod,
                           .paymentMethod = ticket.paymentMethod,
                           .orderType = ticket.orderType};
    if (!ticket.customer.isEmpty())
        first.customerId = ticket.customer.id;
    QList<OrderItem> sent;
    for (const OrderItem& line : lines) {
        if (isSentLine(line))
            sent.append(line);
    }
    const QList<OrderItem> units = expandUnitLines(sent);
    for (qsizetype i = 0; i < units.size(); ++i)
        first.items.append(itemOf(units.at(i), int(i)));
    const SplitTicketDraft second = emptyDraftLike(first, 2, ticket.name + QStringLiteral(" - 1"));
    return {first, second};
}

QList<SplitTicketDraft> moveItems(QList<SplitTicketDraft> drafts, const QList<SplitTicketItem>& selected, int target)
{
    // Targets count from 1. One outside the list returns the drafts unchanged, before any item is
    // taken out.
    if (target < 1 || target > drafts.size())
        return drafts;
    for (const SplitTicketItem& item : selected) {
        if (item.ticketNumber < 1 || item.ticketNumber > drafts.size())
            continue;
        QList<SplitTicketItem>& held = drafts[item.ticketNumber - 1].items;
        const qsizetype at = held.indexOf(item);
        if (at >= 0)
            held.removeAt(at);
    }
    // Taken after the removals, so items moved within their own draft go to its end. Only the
    // target is renumbered; a draft that lost items keeps gaps in its positions.
    QList<SplitTicketItem>& items = drafts[target - 1].items;
    items.append(selected);
    for (qsizetype k = 0; k < items.size(); ++k) {
        items[k].position = int(k);
        items[k].ticketNumber = target;
    }
    return drafts;
}

SplitTicketDraft nextDraft(const QList<SplitTicketDraft>& drafts)
{
    const SplitTicketDraft first = drafts.isEmpty() ? SplitTicketDraft{} : drafts.first();
    const int last = drafts.isEmpty() ? 0 : drafts.last().number;
    // The suffix is one below the number, as in initialDrafts: after draft 2 comes draft 3, named
    // with " - 2".
    return emptyDraftLike(first, last + 1, first.name + QStringLiteral(" - %1").arg(last));
}

QList<SplitTicketItem> mergeDraftItems(const QList<SplitTicketItem>& items)
{
    // Keyed by the ticket line alone: two entries for one line would each
    // carry the line's whole quantity.
    QList<SplitTicketItem> merged;
    QHash<qint64, qsizetype> placeOf;
    for (const SplitTicketItem& item : items) {
        const auto found = placeOf.constFind(item.itemId);
        if (found != placeOf.constEnd()) {
            SplitTicketItem& entry = merged[*found];
            entry.quantity = money::cleanDecimal(entry.quantity + item.quantity);
            continue;
        }
        placeOf.insert(item.itemId, merged.size());
        SplitTicketItem entry = item;
        entry.position = 0;
        merged.append(entry);
    }
    return merged;
}

QHash<qint64, qint64> heldQuantities(const QList<SplitTicketDraft>& drafts, const QList<int>& made)
{
    QHash<qint64, qint64> held;
    for (const SplitTicketDraft& draft : drafts) {
        // The items of a made draft have already left the ticket being split.
        if (made.contains(draft.number))
            continue;
        // Whole millionths compare exactly where sums of doubles may not: 0.1 and 0.2 give 100000
        // + 200000 = 300000, the same as 0.3.
        for (const SplitTicketItem& item : draft.items)
            held[item.itemId] += std::llround(item.quantity * 1e6);
    }
    return held;
}

QHash<qint64, qint64> heldQuantities(const Ticket& ticket)
{
    QList<OrderItem> lines;
    for (const TicketItem& item : ticket.items)
        lines.append(OrderItem::fromTicketItem(item));
    // Going through initialDrafts gives the ticket the same filter and unit split as the editor's
    // drafts, so both sums are comparable. The restaurant id of 0 does not enter the sum, and the
    // empty second draft adds nothing.
    return heldQuantities(initialDrafts(ticket, 0, lines), {});
}

} // namespace split_drafts
