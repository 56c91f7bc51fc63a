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
    // The sale's ticket was charged somewhere else after this terminal's
    // close failed; it is not closed a second time.
    static inline const QString kClosedElsewhere =
        QStringLiteral("La venta ya estaba cerrada en el back office: se cobró desde \"Tickets abiertos\" o en otro "
                       "equipo. No se cerró otra vez ni se imprime otro ticket; sus pagos cuentan donde se cobró.");
    // A kept sale's ticket could not be read, so nothing was sent.
    static inline const QString kNotChecked =
        QStringLiteral("No se pudo comprobar el ticket en el back office; la venta sigue guardada. Vuelve a "
                       "intentarlo.");

    // How a kept sale left the list, or that it was not closed.
    struct Settled {
        enum class How {
            closedHere,      // this terminal's close: its receipt is owed
            closedElsewhere, // charged somewhere else: nothing is owed here
            dropped,         // forgotten without a close
        };
        How how = How::dropped;
        Receipt closed = Receipt::blank(); // closedHere: the closed ticket
    };

    virtual ~PaymentRepository() = default;

    virtual QCoro::Task<Result<Receipt>> closeTicket(SaleCloseRequest request) = 0;
    virtual QCoro::Task<Result<Receipt>> createAndCloseTicket(SaleCloseRequest request) = 0;
    // Makes sure the sale of the request is kept as unclosed, with what
    // its attempts did.
    virtual QCoro::Task<Result<Unit>> keepUnclosedSale(SaleCloseRequest request) = 0;
    virtual QCoro::Task<Result<QList<UnclosedSale>>> unclosedSales() = 0;
    // Closes a kept sale, after reading its ticket: a ticket closed
    // meanwhile is never closed again. Once settled it is no longer kept.
    virtual QCoro::Task<Result<Settled>> retryUnclosedSale(QString key) = 0;
    // Forgets a kept sale and cancels the ticket created for it, unless the
    // ticket turns out closed.
    virtual QCoro::Task<Result<Settled>> dropUnclosedSale(QString key) = 0;
    // Reads the ticket of every kept sale: a sale whose ticket the back
    // office closed without this terminal (charged from the open tickets,
    // here or elsewhere) is no longer kept. A ticket that cannot be read
    // leaves its sale as it was.
    virtual QCoro::Task<Result<Unit>> forgetSalesChargedElsewhere() = 0;
};
