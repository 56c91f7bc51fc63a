#pragma once

#include "core/result/result.h"
#include "features/cash_desk/payment/domain/sale_close_request.h"
#include "model/cash/unclosed_sale.h"
#include "model/tickets/receipt.h"

#include <QCoro/QCoroTask>

#include <optional>

// Closes sales on the back office and keeps their payments until the shift
// closes. Both closes answer the closed ticket. A close whose answer was
// lost is never sent again before the back office says it did not happen.
// A sale whose close fails is kept on this terminal as an unclosed sale,
// with how far it got, until a retry closes it or the cashier drops it.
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
    static inline const QString kNoLongerKept = QStringLiteral("Esta venta ya no está guardada en este equipo.");

    // What dropping an unclosed sale found: nothing to close any more, or
    // the sale closed on the back office after all.
    struct Dropped {
        std::optional<Receipt> closed;
    };

    virtual ~PaymentRepository() = default;

    virtual QCoro::Task<Result<Receipt>> closeTicket(SaleCloseRequest request) = 0;
    virtual QCoro::Task<Result<Receipt>> createAndCloseTicket(SaleCloseRequest request) = 0;
    // Makes sure the sale of the request is kept as unclosed, with what
    // its attempts did.
    virtual QCoro::Task<Result<Unit>> keepUnclosedSale(SaleCloseRequest request) = 0;
    virtual QCoro::Task<Result<QList<UnclosedSale>>> unclosedSales() = 0;
    // Closes a kept sale; once closed it is no longer kept.
    virtual QCoro::Task<Result<Receipt>> retryUnclosedSale(QString key) = 0;
    // Forgets a kept sale and cancels the ticket created for it.
    virtual QCoro::Task<Result<Dropped>> dropUnclosedSale(QString key) = 0;
};
