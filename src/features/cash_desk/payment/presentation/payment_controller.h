#pragma once

#include "core/state/controller.h"
#include "features/cash_desk/payment/domain/usecases/close_ticket.h"
#include "features/cash_desk/payment/domain/usecases/create_and_close_ticket.h"
#include "features/cash_desk/payment/domain/usecases/keep_unclosed_sale.h"
#include "features/cash_desk/payment/domain/usecases/unclosed_sales.h"
#include "features/cash_desk/payment/presentation/payment_state.h"
#include "model/catalog/payment_method.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

// Holds the bill on the payment page: divides its total into payment rows,
// lets rows be re-priced, removed, given a method and paid, and closes the
// sale once the paid rows cover the total exactly. A sale is closed once at
// most.
class PaymentController : public Controller<PaymentState> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRowsPause{200};
    static inline const QString kNotCovered = QStringLiteral("Los pagos no cubren el total de la venta");

    PaymentController(CloseTicket closeTicket, CreateAndCloseTicket createAndCloseTicket,
                      KeepUnclosedSale keepUnclosedSale, GetUnclosedSales unclosedSales,
                      QObject* parent = nullptr);

    void initPayment(qint64 ticketId, std::optional<BillInfo> order, double total);
    // Adds a row; the free rows and the new one share the unpaid part.
    QCoro::Task<void> splitPayment();
    // Removes the row, or the last unpaid row; the last unpaid row stays.
    QCoro::Task<void> removePaymentRow(std::optional<Payment> row = std::nullopt);
    void editPaymentAmount(const Payment& row, double amount);
    void setPaymentRowMethod(const Payment& row, const PaymentMethod& method);
    void markPaymentPaid(const Payment& row, std::optional<double> cashReceived, const QString& email,
                         const PaymentMethod& method);
    void addRemainderPayment(money::Cents amount);
    QCoro::Task<void> payBill(qint64 employeeId, qint64 restaurantId, qint64 tpvId);
    void markSaleClosed();
    // The way out of a fully paid bill whose close failed: the sale is kept
    // on this terminal as unclosed, to be retried from the list of unclosed
    // sales, and is not closed from here any more.
    QCoro::Task<void> keepSaleUnclosed();

    // The most the row may be set to: the unpaid part less what the
    // operator fixed on the other unpaid rows.
    double maxAmountFor(const Payment& row) const;

private:
    QCoro::Task<bool> pauseBusy();
    void endBusy();
    // What the failed close of this sale put on its ticket, as kept.
    QCoro::Task<std::optional<KitchenOrderDue>> linesNowOnTicket(QList<OrderItem> before);

    CloseTicket m_closeTicket;
    CreateAndCloseTicket m_createAndCloseTicket;
    KeepUnclosedSale m_keepUnclosedSale;
    GetUnclosedSales m_unclosedSales;
    // What the last close sent, kept as it was when the close fails.
    std::optional<SaleCloseRequest> m_lastRequest;
    // Names this sale to the back office's side across its close attempts.
    QString m_saleKey;
    int m_busy = 0;
};
