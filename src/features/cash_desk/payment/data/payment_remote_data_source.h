#pragma once

#include "features/cash_desk/payment/domain/sale_close_request.h"
#include "model/tickets/receipt.h"

#include <QCoro/QCoroTask>

// The back office's side of closing a sale. Every operation throws
// ServerException for a refusal: with the text under "error" for the lines
// and the customer, under "message" for the read-back, and the fixed
// kCloseRefused for both closes.
class PaymentRemoteDataSource {
public:
    static inline const QString kCloseRefused = QStringLiteral("Error al cerrar la cuenta");

    virtual ~PaymentRemoteDataSource() = default;

    virtual QCoro::Task<void> addTicketItems(qint64 ticketId, QList<OrderItem> lines) = 0;
    virtual QCoro::Task<void> setTicketCustomer(qint64 ticketId, qint64 customerId) = 0;
    // Sets the customer first when one other than 0 is given; accepted only
    // with status 200.
    virtual QCoro::Task<void> closeTicketRequest(SaleCloseRequest request) = 0;
    // The id of the new, closed ticket; accepted with a status up to 299.
    virtual QCoro::Task<qint64> createClosedTicket(SaleCloseRequest request) = 0;
    virtual QCoro::Task<Receipt> getClosedTicket(qint64 ticketId) = 0;
};
