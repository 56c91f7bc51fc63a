#pragma once

#include "core/result/result.h"
#include "features/cash_desk/payment/domain/sale_close_request.h"
#include "model/tickets/receipt.h"

#include <QCoro/QCoroTask>

// Closes sales on the back office and keeps their payments until the shift
// closes. Both closes answer the closed ticket. A close whose answer was
// lost is never sent again before the back office says it did not happen.
class PaymentRepository {
public:
    // The answer of a close was lost and the back office could not say
    // whether it happened.
    static inline const QString kCloseUnknown =
        QStringLiteral("No se pudo confirmar si la venta se cerró en el back office. Revisa la conexión y vuelve a "
                       "intentarlo: antes de enviarla otra vez se comprobará si ya quedó cerrada.");
    // The answer was lost and the back office holds the ticket still open.
    static inline const QString kCloseNotSent =
        QStringLiteral("La venta no se cerró: se perdió la conexión con el back office. Vuelve a intentarlo.");

    virtual ~PaymentRepository() = default;

    virtual QCoro::Task<Result<Receipt>> closeTicket(SaleCloseRequest request) = 0;
    virtual QCoro::Task<Result<Receipt>> createAndCloseTicket(SaleCloseRequest request) = 0;
    // Keeps the payments of a sale that could not be closed, with the
    // ticket's id (0 for a sale never saved), so that the shift counts them.
    virtual QCoro::Task<Result<Unit>> keepUnclosedPayments(QList<Payment> payments, qint64 ticketId) = 0;
};
