#pragma once

#include "features/cash_desk/payment/presentation/payment_page_hooks.h"
#include "features/cash_desk/payment/presentation/sale_announcer.h"
#include "model/cash/payment.h"
#include "model/tickets/bill_info.h"

#include <QHash>
#include <QWidget>

#include <memory>
#include <optional>

class BackButton;
class Debouncer;
class PaymentController;
class PaymentSummaryView;
class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class RequestHold;

// Charges an order: divides its total into payment rows, charges them,
// closes the sale on the back office, tells the kitchen screens and the
// printers, and leaves with true on "NUEVA VENTA".
class BillPaymentPage : public QWidget {
    Q_OBJECT
public:
    BillPaymentPage(std::shared_ptr<PaymentController> payment, PaymentPageHooks hooks, qint64 ticketId,
                    std::optional<BillInfo> order, double total, QWidget* parent = nullptr);
    ~BillPaymentPage() override;

    PaymentController& payment() const { return *m_payment; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildOrderCard();
    QWidget* buildPaymentsCard();
    void applyWidth();
    void render();
    void react();
    void syncRows();
    void completeSale();
    void goBack();
    void offerLeavingUnclosed();
    void showProducts();
    BillInfo order() const;

    std::shared_ptr<PaymentController> m_payment;
    PaymentPageHooks m_hooks;
    SaleAnnouncer m_announcer;
    Debouncer* m_debouncer;
    std::optional<bool> m_wide; // none until first laid out
    bool m_reacted = false;
    bool m_left = false;
    qsizetype m_toldKitchen = 0; // kitchen orders of the state already told
    // Held while a row's charge runs: nothing may re-price or remove rows.
    RequestHold* m_hold;

    QBoxLayout* m_cards = nullptr;
    QWidget* m_orderCard = nullptr;
    QWidget* m_paymentsCard = nullptr;
    PaymentSummaryView* m_orderSummary = nullptr;
    PaymentSummaryView* m_paymentsSummary = nullptr;
    QWidget* m_orderDetails = nullptr;
    QPushButton* m_split = nullptr;
    QWidget* m_splitControls = nullptr;
    QPushButton* m_minus = nullptr;
    QLabel* m_unpaidCount = nullptr;
    QPushButton* m_plus = nullptr;
    QProgressBar* m_rowsBusy = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_rowsBox = nullptr;
    QHash<qint64, QWidget*> m_rowViews;
    QList<Payment> m_shownRows;
    bool m_shownSingle = false;
    QList<PaymentMethod> m_shownMethods;
    QWidget* m_bottom = nullptr;
    QProgressBar* m_closing = nullptr;
    QPushButton* m_complete = nullptr;
    QPushButton* m_printReceipt = nullptr;
    QPushButton* m_newSale = nullptr;
    QPushButton* m_leaveUnclosed = nullptr;
    BackButton* m_back = nullptr;
};
