#pragma once

#include "features/cash_desk/payment/domain/sale_close_request.h"
#include "model/tickets/receipt.h"

#include <QCoro/QCoroTask>

#include <optional>

// The back office's side of closing a sale. Every operation throws
// ServerException for a refusal: with the text under "error" for the lines,
// the customer and the new ticket, under "message" for the read-back, and
// the fixed kCloseRefused for the close. A request that got no answer
// throws ConnectionException.
class PaymentRemoteDataSource {
public:
    static inline const QString kCloseRefused = QStringLiteral("Error al cerrar la cuenta");

    virtual ~PaymentRemoteDataSource() = default;

    virtual QCoro::Task<void> addTicketItems(qint64 ticketId, QList<OrderItem> lines) = 0;
    virtual QCoro::Task<void> setTicketCustomer(qint64 ticketId, qint64 customerId) = 0;
    // Sets the customer first when one other than 0 is given; accepted only
    // with status 200.
    virtual QCoro::Task<void> closeTicketRequest(SaleCloseRequest request) = 0;
    // Creates the sale as an open ticket with its header and every line;
    // the new ticket's id. Refused with the text under "error".
    virtual QCoro::Task<qint64> createTicket(SaleCloseRequest request) = 0;
    virtual QCoro::Task<Receipt> getClosedTicket(qint64 ticketId) = 0;
    // The ticket when the back office holds it closed; none while it is
    // open (or in any other state).
    virtual QCoro::Task<std::optional<Receipt>> findClosedTicket(qint64 ticketId) = 0;
};
