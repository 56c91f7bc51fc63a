/*
 * Finds, merges and removes the lines of an order held as plain lists. withAdded drives an
 * addition: it asks mergeTarget for a line to join, which in turn uses matchesLine, then either
 * replaces that line or appends a new one. Functions that change a list take it by value, so their
 * edits land on their own copy.
 */
#include "features/sales/domain/order_lines.h"

#include "core/money/order_line_amount.h"

#include <algorithm>

namespace order_lines {

namespace {

bool containsAll(const QList<Modifier>& groups, const QList<Modifier>& others)
{
    return std::all_of(groups.cbegin(), groups.cend(),
                       [&others](const Modifier& group) { return others.contains(group); });
}

// Tests membership both ways, so neither order nor repeats count: A, A, B equals B, A.
bool sameGroups(const QList<Modifier>& a, const QList<Modifier>& b)
{
    return containsAll(a, b) && containsAll(b, a);
}

} // namespace

bool matchesLine(const OrderItem& existing, const OrderItem& candidate, bool compareVariant)
{
    return existing.id == candidate.id && existing.name == candidate.name && existing.color == candidate.color
        && existing.price == candidate.price && existing.basePrice == candidate.basePrice
        && existing.cost == candidate.cost && existing.hasVariant == candidate.hasVariant
        && existing.weight == candidate.weight && existing.quantityToDispatch == candidate.quantityToDispatch
        && sameGroups(existing.modifiersSelected, candidate.modifiersSelected)
        && (!compareVariant || existing.variantSelected == candidate.variantSelected);
}

qsizetype mergeTarget(const QList<OrderItem>& lines, const OrderItem& added)
{
    if (!order_amounts::isSoldByUnit(added))
        return -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const OrderItem& line = lines.at(i);
        // matchesLine already demands equal hasVariant flags, so passing the line's own flag
        // compares the chosen variants only when both lines have one.
        if (!line.isReadOnly && order_amounts::isSoldByUnit(line) && line.comments == added.comments
            && matchesLine(line, added, line.hasVariant))
            return i;
    }
    return -1;
}

std::optional<QList<OrderItem>> withAdded(QList<OrderItem> lines, const OrderItem& added, qint64 maxQuantity)
{
    const qsizetype target = mergeTarget(lines, added);
    if (target < 0) {
        // The limit is not checked on this path; an appended line keeps the quantity it came with.
        lines.append(added);
        return lines;
    }
    const qint64 merged = lines.at(target).quantity + added.quantity;
    if (merged > maxQuantity)
        return std::nullopt;
    // The result is built from the added line, so fields that matchesLine leaves out come from the
    // newer one. With a limit of 5, 2 + 3 gives a line of 5, while 3 + 3 has already returned
    // nothing.
    lines[target] = added.withQuantity(merged);
    return lines;
}

qsizetype indexOfUnsent(const QList<OrderItem>& lines, const OrderItem& line)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).isReadOnly && lines.at(i) == line)
            return i;
    }
    return -1;
}

QList<OrderItem> withoutSentLine(QList<OrderItem> lines, qint64 itemId)
{
    lines.removeIf([itemId](const OrderItem& line) { return line.isReadOnly && line.id == itemId; });
    return lines;
}

} // namespace order_lines
