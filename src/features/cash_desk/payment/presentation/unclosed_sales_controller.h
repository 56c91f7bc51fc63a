#pragma once

#include "core/state/controller.h"
#include "features/cash_desk/payment/domain/usecases/drop_unclosed_sale.h"
#include "features/cash_desk/payment/domain/usecases/forget_sales_charged_elsewhere.h"
#include "features/cash_desk/payment/domain/usecases/retry_unclosed_sale.h"
#include "features/cash_desk/payment/domain/usecases/unclosed_sales.h"
#include "features/cash_desk/payment/presentation/unclosed_sales_state.h"

#include <QCoro/QCoroTask>

// The list of unclosed sales: reads it, closes one sale at a time, and
// drops one when the cashier asks. One request at a time: while one runs,
// no other sale can be retried or dropped.
class UnclosedSalesController : public Controller<UnclosedSalesState> {
    Q_OBJECT
public:
    static inline const QString kClosed = QStringLiteral("Venta cerrada con éxito");
    // A drop that found this terminal's own close done after all.
    static inline const QString kClosedAlready =
        QStringLiteral("La venta ya estaba cerrada en el back office: se quitó de la lista");
    static inline const QString kDropped = QStringLiteral("Venta descartada");

    UnclosedSalesController(GetUnclosedSales getUnclosedSales, RetryUnclosedSale retryUnclosedSale,
                            DropUnclosedSale dropUnclosedSale, ForgetSalesChargedElsewhere forgetChargedElsewhere,
                            QObject* parent = nullptr);

    // The kept sales at once; then their tickets are read, and those charged
    // elsewhere leave the list.
    QCoro::Task<void> load();
    QCoro::Task<void> retry(QString key);
    QCoro::Task<void> drop(QString key);

private:
    // The sale with the key, when no other request runs.
    std::optional<UnclosedSale> startFor(const QString& key);
    static void settle(UnclosedSalesState& next, const UnclosedSale& sale, const PaymentRepository::Settled& settled,
                       const QString& closedNotice);
    QCoro::Task<void> reloadAfter(UnclosedSalesState next, std::optional<UnclosedSale> tried = std::nullopt);

    GetUnclosedSales m_getUnclosedSales;
    RetryUnclosedSale m_retryUnclosedSale;
    DropUnclosedSale m_dropUnclosedSale;
    ForgetSalesChargedElsewhere m_forgetChargedElsewhere;
};
