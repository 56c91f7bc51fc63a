#include "features/cash_desk/payment/presentation/closed_sale_ticket.h"

Ticket closedSaleTicket(const Receipt& receipt)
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
    ticket.status = TicketStatus::CLOSED;
    ticket.employee = receipt.employee;
    ticket.customer = receipt.customer.value_or(Customer{});
    ticket.closedAt = receipt.closedAt;
    ticket.folio3 = receipt.folio3;
    ticket.items = receipt.items;
    return ticket;
}
