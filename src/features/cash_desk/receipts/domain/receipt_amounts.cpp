/*
 * Converts a receipt's lines to order lines and leaves their arithmetic to order_amounts, so a
 * line costs the same here as on the order. Only the payments are added up here.
 */
#include "features/cash_desk/receipts/domain/receipt_amounts.h"

#include "core/money/order_line_amount.h"

namespace receipt_amounts {

QList<OrderItem> orderLines(const Receipt& receipt)
{
    QList<OrderItem> lines;
    lines.reserve(receipt.items.size());
    for (const TicketItem& item : receipt.items)
        lines.append(OrderItem::fromTicketItem(item));
    return lines;
}

money::Cents lineCents(const TicketItem& line)
{
    return order_amounts::lineCents(OrderItem::fromTicketItem(line));
}

money::Cents linesTotalCents(const Receipt& receipt)
{
    return order_amounts::orderTotalCents(orderLines(receipt));
}

money::Cents paidTotalCents(const Receipt& receipt)
{
    // The fallback depends on the list being empty, not on the sum: payments that add up to 0 give
    // 0.
    if (receipt.payments.isEmpty())
        return linesTotalCents(receipt);
    money::Cents total = 0;
    for (const ReceiptPayment& payment : receipt.payments)
        total += money::toCents(payment.amount);
    return total;
}

} // namespace receipt_amounts
