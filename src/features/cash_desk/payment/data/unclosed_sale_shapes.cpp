/*
 * Converts a sale between the forms it takes while being closed: a request becomes an
 * UnclosedSale, and an UnclosedSale becomes a receipt when nothing better can be read. The key and
 * the split between items and pending lines are settled once, when the sale is made from its
 * request.
 */
#include "features/cash_desk/payment/data/unclosed_sale_shapes.h"

#include "core/clock/clock.h"

#include <QLocale>
#include <QTimeZone>
#include <QUuid>

namespace {

// A request without a key of its own is known by its open ticket; a sale
// never saved without one is a sale of its own each time.
QString keyOf(const SaleCloseRequest& request)
{
    // The order matters: an explicit key wins over the ticket. Without one, ticket 482 gives
    // "ticket-482" on each attempt, while ticket 0 gives a new UUID per call, so two such requests
    // never share a record.
    if (!request.saleKey.isEmpty())
        return request.saleKey;
    if (request.ticketId != 0)
        return QStringLiteral("ticket-%1").arg(request.ticketId);
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString defaultTicketName()
{
    // The locale is fixed so that the AM/PM mark does not follow the system language: 15:07 local
    // time gives "Ticket - 03:07 PM".
    const QDateTime now = Clock::current().now().toLocalTime();
    return QStringLiteral("Ticket - ")
           + QLocale(QLocale::English, QLocale::UnitedStates).toString(now.time(), QStringLiteral("hh:mm AP"));
}

} // namespace

QList<Payment> keptPayments(const QList<Payment>& rows, qint64 ticketId)
{
    QList<Payment> kept;
    // A kept row is both paid and unedited, so payment_rows::isFree is false for it and its amount
    // is never shared out again.
    for (const Payment& row : rows)
        kept.append(row.withPaid(true).withAmountEdited(false).withTicketId(ticketId));
    return kept;
}

UnclosedSale saleFromRequest(const SaleCloseRequest& request)
{
    UnclosedSale sale;
    sale.key = keyOf(request);
    sale.ticketId = request.ticketId;
    sale.employeeId = request.employeeId;
    sale.restaurantId = request.restaurantId;
    sale.tpvId = request.tpvId;
    sale.name = request.order.name.value_or(QString());
    // Only a sale without a ticket gets a default name; a name of blanks counts as empty. An open
    // ticket keeps its name even when that is empty.
    if (sale.ticketId == 0 && sale.name.trimmed().isEmpty())
        sale.name = defaultTicketName();
    sale.comment = request.order.comment.value_or(QString());
    sale.deliveryMethod = request.order.deliveryMethod.value_or(QString());
    sale.customer = request.order.customer;
    // The request's customer id wins over the order's customer. With no customer on the order, a
    // blank one is made to carry the id.
    if (request.customerId && (!sale.customer || sale.customer->id != *request.customerId)) {
        Customer customer = sale.customer.value_or(Customer::blank());
        customer.id = *request.customerId;
        sale.customer = customer;
    }
    // For a new sale the request's lines are the whole sale and nothing is pending. For an open
    // ticket the order's items are the sale and the request's lines are those still to be added:
    // ticket 482 with three items and one new line gets that line in pendingLines.
    sale.items = request.ticketId == 0 ? request.lines : request.order.items;
    if (request.ticketId != 0)
        sale.pendingLines = request.lines;
    sale.payments = request.payments;
    sale.total = request.total;
    sale.change = request.change;
    sale.keptAt = Clock::current().now();
    return sale;
}

Receipt receiptFromSale(const UnclosedSale& sale, qint64 ticketId)
{
    Receipt receipt = Receipt::blank();
    // The id comes from the caller, not from sale.ticketId, and goes into each payment below as
    // well, so the receipt and its payments agree.
    receipt.id = ticketId;
    receipt.tpvId = sale.tpvId;
    receipt.name = sale.name;
    receipt.deliveryMethod = sale.deliveryMethod;
    receipt.orderType = receipt.deliveryMethod;
    receipt.comments = sale.comment;
    receipt.employee.id = sale.employeeId;
    receipt.customer = sale.customer;
    receipt.closedAt = Clock::current().now().toTimeZone(QTimeZone(QByteArrayLiteral("America/Mexico_City")));
    for (const Payment& row : sale.payments) {
        receipt.payments.append(
            ReceiptPayment{row.id, ticketId, row.amount, row.cashReceived, row.paymentMethod});
    }
    return receipt;
}
