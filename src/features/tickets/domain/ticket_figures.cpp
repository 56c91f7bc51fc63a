/*
 * Computes what a ticket is worth, how old it is, whether it fits a search and where it stands in
 * a list. The age text and the time order both rest on lastChange, and the amount order on
 * ticketAmountCents, so the figures shown and the sorting agree. The functions keep no state, and
 * the current time is passed in by the caller.
 */
#include "features/tickets/domain/ticket_figures.h"

#include "core/money/order_line_amount.h"
#include "model/tickets/order_item.h"

#include <algorithm>

namespace ticket_figures {

money::Cents ticketAmountCents(const Ticket& ticket)
{
    money::Cents total = 0;
    // Each line is turned into an OrderItem first, so that the amount comes from the same rule as
    // an order's.
    for (const TicketItem& item : ticket.items)
        total += order_amounts::lineCents(OrderItem::fromTicketItem(item));
    return total;
}

std::optional<QDateTime> lastChange(const Ticket& ticket)
{
    return ticket.updatedAt ? ticket.updatedAt : ticket.createdAt;
}

namespace {

// "1 hora", "2 horas", "0 minutos".
QString counted(qint64 count, QStringView one, QStringView many)
{
    // Only a count of exactly 1 takes the singular; 0 takes the plural.
    return QString::number(count) + u' ' + (count == 1 ? one : many).toString();
}

} // namespace

QString ticketAgeText(const Ticket& ticket, const QDateTime& now)
{
    const std::optional<QDateTime> since = lastChange(ticket);
    if (!since)
        return {};
    // A clock set behind the server's counts as just made.
    const qint64 s = std::max<qint64>(0, since->secsTo(now));
    // The limits are exclusive: 59 seconds is still just created, 60 gives "1 minuto".
    if (s < 60)
        return QStringLiteral("Recién creado");
    if (s < 3600)
        return counted(s / 60, u"minuto", u"minutos");
    // The minutes are what is left after whole hours: 3660 seconds give "1 hora y 1 minuto", and
    // 7200 give "2 horas y 0 minutos".
    if (s < 86400)
        return counted(s / 3600, u"hora", u"horas") + QStringLiteral(" y ") + counted((s % 3600) / 60, u"minuto", u"minutos");
    // Whole days only, rounded down: 172799 seconds still give "1 día".
    return counted(s / 86400, u"día", u"días");
}

bool matches(const Ticket& ticket, const QString& query)
{
    // Both sides are lowered, so case does not matter. An empty query is contained in any name and
    // matches every ticket.
    const QString needle = query.toLower();
    return ticket.name.toLower().contains(needle) || ticket.employee.name.toLower().contains(needle);
}

QList<Ticket> sorted(QList<Ticket> tickets, TicketsTableOrder order)
{
    switch (order) {
    case TicketsTableOrder::name:
        std::stable_sort(tickets.begin(), tickets.end(),
                         [](const Ticket& a, const Ticket& b) { return a.name < b.name; });
        break;
    case TicketsTableOrder::employee:
        std::stable_sort(tickets.begin(), tickets.end(),
                         [](const Ticket& a, const Ticket& b) { return a.employee.name < b.employee.name; });
        break;
    case TicketsTableOrder::amount:
        std::stable_sort(tickets.begin(), tickets.end(), [](const Ticket& a, const Ticket& b) {
            return ticketAmountCents(a) > ticketAmountCents(b);
        });
        break;
    case TicketsTableOrder::time:
        std::stable_sort(tickets.begin(), tickets.end(), [](const Ticket& a, const Ticket& b) {
            const auto ta = lastChange(a);
            const auto tb = lastChange(b);
            // Two tickets without a time compare as equal, and one with a time comes before one
            // without. This keeps the ordering consistent, as std::stable_sort requires, and
            // avoids reading an empty optional.
            if (!ta || !tb)
                return ta.has_value() && !tb.has_value();
            return *ta > *tb;
        });
        break;
    }
    return tickets;
}

QList<Ticket> sortedByNameDescending(QList<Ticket> tickets)
{
    std::stable_sort(tickets.begin(), tickets.end(), [](const Ticket& a, const Ticket& b) { return a.name > b.name; });
    return tickets;
}

} // namespace ticket_figures
