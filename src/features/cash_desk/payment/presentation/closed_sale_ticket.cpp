#include "features/cash_desk/payment/presentation/closed_sale_ticket.h"

#include "model/tickets/receipt_ticket.h"

Ticket closedSaleTicket(const Receipt& receipt)
{
    // The sale was closed here: it prints as closed whatever status the
    // answer carried.
    Ticket ticket = ticketOfReceipt(receipt);
    ticket.status = TicketStatus::CLOSED;
    return ticket;
}
