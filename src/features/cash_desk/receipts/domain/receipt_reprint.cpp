/*
 * Assembles the print event from a stored receipt and the device's preferences. Nothing is printed
 * here: the caller gets the event and has to pass it on.
 */
#include "features/cash_desk/receipts/domain/receipt_reprint.h"

#include "features/cash_desk/receipts/domain/receipt_amounts.h"
#include "model/tickets/receipt_ticket.h"

namespace receipt_reprint {

PrintRequestedEvent request(const Receipt& receipt, const AppPrefs& prefs)
{
    BillInfo bill;
    bill.comment = receipt.comments;
    bill.deliveryMethod = receipt.deliveryMethod;
    bill.items = receipt_amounts::orderLines(receipt);
    bill.customer = receipt.customer;

    // Each payment is marked as paid. A receipt without payments yields an empty list: the lines'
    // total is not put in its place.
    QList<Payment> payments;
    for (const ReceiptPayment& paid : receipt.payments) {
        Payment payment;
        payment.id = paid.id;
        payment.amount = paid.amount;
        payment.paymentMethod = paid.paymentMethod;
        payment.isPaid = true;
        payments.append(payment);
    }

    return PrintRequestedEvent{PrintReceiptEvent{ticketOfReceipt(receipt), bill, receipt.employee.name, prefs.tpv.name,
                                                 payments, prefs.restaurant, TicketType::receipt}};
}

} // namespace receipt_reprint
