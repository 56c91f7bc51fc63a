/*
 * Pairs the unsent lines of an order with the items of the ticket returned by a save, so that each
 * line learns its stored id. linesWithSavedIds walks the lines in order and asks holds about each
 * free item, and holds relies on storedName and sameOptions for the name and the modifiers. A set
 * of taken ids keeps one item from serving two lines.
 */
#include "features/sales/domain/saved_line_ids.h"

#include "core/money/cents.h"
#include "core/money/order_line_amount.h"

#include <QSet>

namespace {

// The name the back office gives the line: the article's, then the variant's in brackets.
QString storedName(const OrderItem& line)
{
    // A line "Coffee" with the variant "Large" becomes "Coffee(Large)", with no space before the
    // bracket.
    if (line.variantSelected && !line.variantSelected->name.isEmpty())
        return line.name + QLatin1Char('(') + line.variantSelected->name + QLatin1Char(')');
    return line.name;
}

bool sameOptions(const TicketItemModifier& stored, const Modifier& chosen)
{
    if (stored.modifierId != chosen.id || stored.options.size() != chosen.options.size())
        return false;
    // Options are compared by position and by name, so the same options in another order do not
    // match.
    for (qsizetype i = 0; i < stored.options.size(); ++i) {
        if (stored.options.at(i).name != chosen.options.at(i).name)
            return false;
    }
    return true;
}

bool holds(const TicketItem& item, const OrderItem& line)
{
    if (item.name != storedName(line) || item.saleFor != line.saleFor || item.comments != line.comments
        || money::toMicros(item.price) != money::toMicros(line.price)
        || item.modifiers.size() != line.modifiersSelected.size())
        return false;
    // A line sold by the unit is matched on its count, any other on its weight, compared in micros
    // like the price.
    const bool sameQuantity = order_amounts::isSoldByUnit(line)
        ? item.quantity == line.quantity
        : money::toMicros(item.weight) == money::toMicros(order_amounts::weighedQuantity(line));
    if (!sameQuantity)
        return false;
    // The sizes were found equal above, so each index is valid in both lists.
    for (qsizetype i = 0; i < item.modifiers.size(); ++i) {
        if (!sameOptions(item.modifiers.at(i), line.modifiersSelected.at(i)))
            return false;
    }
    return true;
}

} // namespace

QList<OrderItem> linesWithSavedIds(const QList<OrderItem>& lines, const Ticket& saved)
{
    // Sent ids are collected in a pass of their own, because a sent line may stand after an unsent
    // one that would otherwise claim its item.
    QSet<qint64> taken;
    for (const OrderItem& line : lines) {
        if (line.isReadOnly)
            taken.insert(line.id);
    }
    QList<OrderItem> result;
    result.reserve(lines.size());
    for (const OrderItem& line : lines) {
        if (line.isReadOnly) {
            result.append(line);
            continue;
        }
        qint64 id = 0;
        for (const TicketItem& item : saved.items) {
            if (!taken.contains(item.id) && holds(item, line)) {
                id = item.id;
                // Equal lines get different items: if 7 belongs to a sent line and items 7, 8 and
                // 9 all match, two unsent lines get 8 and 9.
                taken.insert(id);
                break;
            }
        }
        result.append(line.withId(id));
    }
    return result;
}
