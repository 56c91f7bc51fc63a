#pragma once

#include "model/tickets/order_item.h"

#include <QList>

#include <optional>

// The rules by which the order's lines change. Each function returns a new
// list and leaves the one given as it was.
namespace order_lines {

// Whether the candidate shows the same thing as the existing line: the same
// id, name and colour, equal price, base price and cost, the same variant
// flag, equal weight and quantity to dispatch, the same chosen modifier
// groups in any order, and, when compareVariant is set, the same chosen
// variant. Comments and the quantity are not compared.
bool matchesLine(const OrderItem& existing, const OrderItem& candidate, bool compareVariant);

// The index of the unsent line that a new line merges into, or -1. Only
// lines sold by the unit merge, and only when their comments are the same:
// a kitchen instruction is never overwritten, and a weighed line is a
// weighing of its own.
qsizetype mergeTarget(const QList<OrderItem>& lines, const OrderItem& added);

// The lines with the new line merged in (its quantity added to the merged
// line's) or appended; nothing when the merge would take the line above
// maxQuantity units.
std::optional<QList<OrderItem>> withAdded(QList<OrderItem> lines, const OrderItem& added, qint64 maxQuantity);

// The index of the first unsent line equal to the given one, or -1.
qsizetype indexOfUnsent(const QList<OrderItem>& lines, const OrderItem& line);

// The lines without the sent line of that ticket-item id; unsent lines stay,
// whatever their id.
QList<OrderItem> withoutSentLine(QList<OrderItem> lines, qint64 itemId);

} // namespace order_lines
