#pragma once

#include "features/cash_desk/receipts/domain/receipts_day_group.h"

#include <QList>

// Receipts gathered by the day they were closed, each day once, in the order
// the days first appear. Receipts are not told apart by id: one that comes
// twice is listed twice.
namespace receipts_by_day {

QList<ReceiptsDayGroup> group(const QList<Receipt>& receipts);

// A further page added to the groups: its receipts of a listed day join that
// day's group; its other days follow as new groups.
QList<ReceiptsDayGroup> merge(QList<ReceiptsDayGroup> groups, const QList<Receipt>& page);

} // namespace receipts_by_day
