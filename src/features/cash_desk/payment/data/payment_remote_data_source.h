#pragma once

#include "model/cash/unclosed_sale.h"
#include "model/tickets/receipt.h"
#include "model/tickets/ticket.h"

#include <QCoro/QCoroTask>

#include <optional>

// The back office's side of closing a sale. Every operation throws
// ServerException for a refusal: with the text under "error" for the lines,
// the customer, the new ticket and the cancellation, under "message" for
// the reads, and the fixed kCloseRefused for the close. A request that got
// no answer throws ConnectionException.
class PaymentRemoteDataSource {
public:
    static inline const QString kCloseRefused = QStringLiteral("Error al cerrar la cuenta");

    // A ticket as the back office holds it now.
    struct TicketOnServer {
        QString status; // "OPEN", "CLOSED", "CANCELLED", ...
        Receipt receipt; // the blank receipt unless closed
        qint64 orderNumber = 0; // what the kitchen's papers call it
    };

    virtual ~PaymentRemoteDataSource() = default;

    virtual QCoro::Task<void> addTicketItems(qint64 ticketId, QList<OrderItem> lines) = 0;
    virtual QCoro::Task<void> setTicketCustomer(qint64 ticketId, qint64 customerId) = 0;
    // Closes the sale's ticket with its payments; sets the customer first
    // when the ticket was saved on the sale screen and the customer is not
    // 0. Accepted only with status 200.
    virtual QCoro::Task<void> closeTicketRequest(UnclosedSale sale) = 0;
    // Creates the sale as an open ticket with its header and every line;
    // the new ticket's id.
    virtual QCoro::Task<qint64> createTicket(UnclosedSale sale) = 0;
    virtual QCoro::Task<Receipt> getClosedTicket(qint64 ticketId) = 0;
    virtual QCoro::Task<TicketOnServer> readTicket(qint64 ticketId) = 0;
    // The restaurant's open tickets, as the back office lists them.
    virtual QCoro::Task<QList<Ticket>> openTickets(qint64 restaurantId) = 0;
    virtual QCoro::Task<void> cancelTicket(qint64 ticketId) = 0;
};
