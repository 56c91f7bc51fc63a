#include "features/cash_desk/receipts/domain/receipt_reprint.h"

#include "features/cash_desk/receipts/domain/receipt_amounts.h"

namespace receipt_reprint {

Ticket ticketOf(const Receipt& receipt)
{
    Ticket ticket;
    ticket.id = receipt.id;
    ticket.folio = receipt.folio;
    ticket.tpvId = receipt.tpvId;
    ticket.name = receipt.name;
    ticket.deliveryMethod = receipt.deliveryMethod;
    ticket.paymentMethod = receipt.paymentMethod;
    ticket.comments = receipt.comments;
    ticket.orderType = receipt.orderType;
    ticket.status = receipt.status;
    ticket.employee = receipt.employee;
    ticket.customer = receipt.customer.value_or(Customer::blank());
    ticket.closedAt = receipt.closedAt;
    ticket.folio3 = receipt.folio3;
    ticket.items = receipt.items;
    return ticket;
}

PrintRequestedEvent request(const Receipt& receipt, const AppPrefs& prefs)
{
    BillInfo bill;
    bill.comment = receipt.comments;
    bill.deliveryMethod = receipt.deliveryMethod;
    bill.items = receipt_amounts::orderLines(receipt);
    bill.customer = receipt.customer;

    QList<Payment> payments;
    for (const ReceiptPayment& paid : receipt.payments) {
        Payment payment;
        payment.id = paid.id;
        payment.amount = paid.amount;
        payment.paymentMethod = paid.paymentMethod;
        payment.isPaid = true;
        payments.append(payment);
    }

    return PrintRequestedEvent{PrintReceiptEvent{ticketOf(receipt), bill, receipt.employee.name, prefs.tpv.name,
                                                 payments, prefs.restaurant, TicketType::receipt}};
}

} // namespace receipt_reprint
