/*
 * Groups receipts by comparing their day texts, with one loop for a first page and for further
 * ones: a first page is merged into no groups at all.
 */
#include "features/cash_desk/receipts/domain/receipts_by_day.h"

#include "features/cash_desk/receipts/domain/receipt_texts.h"

#include <algorithm>

namespace receipts_by_day {

QList<ReceiptsDayGroup> group(const QList<Receipt>& receipts)
{
    return merge({}, receipts);
}

QList<ReceiptsDayGroup> merge(QList<ReceiptsDayGroup> groups, const QList<Receipt>& page)
{
    for (const Receipt& receipt : page) {
        const QString key = receipt_texts::dayKey(receipt);
        // The whole list is searched, so a day need not be the last one: groups A, B and a page of
        // B, C, A end as A, B, C. Receipts without a closing time share the empty key.
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&key](const ReceiptsDayGroup& g) { return g.date == key; });
        if (found == groups.end())
            groups.append(ReceiptsDayGroup{key, {receipt}});
        else
            found->receipts.append(receipt);
    }
    return groups;
}

} // namespace receipts_by_day
