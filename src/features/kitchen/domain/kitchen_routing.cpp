/*
 * Picks the lines for a screen by comparing each line's category id with the categories of the
 * screen's printing groups. Orders merge all groups into one set, while cancellations go group by
 * group. With groups {1, 2} and {2, 3}, a line of category 2 is thus selected once for an order
 * but appears in two cancellation lists.
 */
#include "features/kitchen/domain/kitchen_routing.h"

#include <QSet>

namespace kitchen_routing {

namespace {

QSet<qint64> categoryIds(const PrintingGroup& group)
{
    QSet<qint64> ids;
    for (const Category& category : group.categories)
        ids.insert(category.id);
    return ids;
}

QList<OrderItem> linesIn(const QSet<qint64>& categories, const QList<OrderItem>& lines)
{
    QList<OrderItem> selected;
    for (const OrderItem& line : lines) {
        if (categories.contains(line.category.id))
            selected.append(line);
    }
    return selected;
}

} // namespace

QList<OrderItem> orderLinesFor(const KitchenDevice& device, const QList<OrderItem>& lines, bool resendAll)
{
    QSet<qint64> categories;
    for (const PrintingGroup& group : device.printingGroups)
        categories.unite(categoryIds(group));
    QList<OrderItem> selected;
    for (const OrderItem& line : linesIn(categories, lines)) {
        // isReadOnly marks a line as already sent, so only a full resend includes it.
        if (resendAll || !line.isReadOnly)
            selected.append(line);
    }
    return selected;
}

QList<QList<OrderItem>> cancelledLinesByGroup(const KitchenDevice& device, const QList<OrderItem>& lines)
{
    QList<QList<OrderItem>> messages;
    for (const PrintingGroup& group : device.printingGroups) {
        QList<OrderItem> selected = linesIn(categoryIds(group), lines);
        // A group without cancelled lines adds no empty list, so every entry holds something to
        // send.
        if (!selected.isEmpty())
            messages.append(std::move(selected));
    }
    return messages;
}

} // namespace kitchen_routing
