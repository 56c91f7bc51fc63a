/*
 * Copies a receipt into a ticket, field by field, so a closed sale can be used where a Ticket is
 * expected; the receipt's payments are not carried over.
 */
#include "model/tickets/receipt_ticket.h"

Ticket ticketOfReceipt(const Receipt& receipt)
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
    // A receipt may have no customer; the ticket then gets the blank one.
    ticket.customer = receipt.customer.value_or(Customer::blank());
    ticket.closedAt = receipt.closedAt;
    ticket.folio3 = receipt.folio3;
    ticket.items = receipt.items;
    return ticket;
}
