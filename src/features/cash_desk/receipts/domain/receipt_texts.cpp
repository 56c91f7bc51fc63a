/*
 * Turns a receipt's fields into the short texts that the tile, the detail view and the grouping by
 * day use. The day text is also the key by which receipts are grouped, so a change to its wording
 * or format changes the groups too.
 */
#include "features/cash_desk/receipts/domain/receipt_texts.h"

#include "core/formats/date_format.h"
#include "core/formats/money_format.h"
#include "core/money/order_line_amount.h"
#include "model/tickets/order_item.h"

namespace receipt_texts {

QString folio(const Receipt& receipt)
{
    return QStringLiteral("#%1-%2").arg(receipt.tpvId.value_or(0)).arg(receipt.folio, 4, 10, QLatin1Char('0'));
}

QString dayKey(const Receipt& receipt)
{
    if (!receipt.closedAt)
        return QString();
    // A heading: its first letter is a capital, the weekday's name is not.
    QString day = formatDate(*receipt.closedAt, UiDateFormats::headerDateFormat);
    // An empty text has no first letter to write to, hence the test.
    if (!day.isEmpty())
        day[0] = day[0].toUpper();
    return day;
}

QString closingHour(const Receipt& receipt)
{
    return receipt.closedAt ? formatDate(*receipt.closedAt, UiDateFormats::hourFormat) : QString();
}

QString lineQuantity(const TicketItem& line)
{
    const OrderItem order = OrderItem::fromTicketItem(line);
    const QString quantity = order_amounts::isSoldByUnit(order)
                                 ? QString::number(order.quantity)
                                 : shortestDecimalText(order_amounts::weighedQuantity(order));
    // The price is the line's own, without its options.
    return quantity + QStringLiteral(" x ") + formatShortestMoney(line.price);
}

} // namespace receipt_texts
