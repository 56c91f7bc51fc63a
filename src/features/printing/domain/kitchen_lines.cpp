/*
 * Picks the order lines for one printing group's kitchen document, matching category ids and,
 * unless all lines are asked for, keeping only pending ones.
 */
#include "features/printing/domain/kitchen_lines.h"

#include <QSet>

namespace KitchenLines {

bool isPending(const OrderItem& line)
{
    // Cancelling a line already sent makes it pending again.
    return !line.isReadOnly || line.isCanceled;
}

QList<OrderItem> forGroup(const PrintingGroup& group, const QList<OrderItem>& lines, bool allLines)
{
    QSet<qint64> categories;
    for (const Category& category : group.categories)
        categories.insert(category.id);
    QList<OrderItem> selected;
    for (const OrderItem& line : lines) {
        if (categories.contains(line.category.id) && (allLines || isPending(line)))
            selected.append(line);
    }
    return selected;
}

} // namespace KitchenLines
