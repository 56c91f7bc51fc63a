/*
 * Finds the lines that a failed close still got onto the ticket, by comparing the sale's lines
 * before and after the attempt.
 */
#include "features/cash_desk/payment/domain/kitchen_order_due.h"

std::optional<KitchenOrderDue> KitchenOrderDue::between(const QList<OrderItem>& before, const UnclosedSale& after)
{
    KitchenOrderDue due{after, {}};
    for (qsizetype i = 0; i < after.items.size() && i < before.size(); ++i) {
        // A line that turned read-only during the attempt has reached the ticket: with before
        // {true, false, false} and after {true, true, false}, only the second line is due. Its
        // copy is made writable again.
        if (after.items.at(i).isReadOnly && !before.at(i).isReadOnly) {
            OrderItem line = after.items.at(i);
            line.isReadOnly = false;
            due.lines.append(line);
        }
    }
    if (due.lines.isEmpty())
        return std::nullopt;
    return due;
}
