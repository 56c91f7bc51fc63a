#pragma once

#include "features/cash_desk/payment/presentation/bill_payment_page.h"
#include "features/cash_desk/payment_routes.h"
#include "model/tickets/bill_info.h"
#include "support/root_view_rig.h"

#include <QAbstractButton>
#include <QSize>
#include <QVariant>

#include <functional>

class PrintingController;

// The payment page on a real router over the simulator (demo seed), pushed
// from a stand-in of the sale screen, and what a cashier does on it. The
// test gives the page's hooks; prefs() and employee() are the usual ones.
class PaymentPageRig : public OnManualClock, public RootViewRig {
public:
    static constexpr qint64 kTpv = 3;

    explicit PaymentPageRig(std::function<PaymentPageHooks()> hooks, QSize size = {1024, 768});
    virtual ~PaymentPageRig();

    // Hooks with the terminal and the employee every test uses.
    static PaymentPageHooks usualHooks();

    // Opens the payment of the open ticket "Sr. Gómez" with one more line.
    double openGomez();
    // Opens the payment of a new sale of two of the first article.
    double openNewSale();
    double open(qint64 ticketId, const BillInfo& order);

    BillPaymentPage* page() const;
    const PaymentState& state() const;

    // The row's form; a replaced one may linger hidden until deleted.
    QWidget* row(qint64 id) const;

    template <typename T>
    T* in(qint64 rowId, const QString& name) const
    {
        QWidget* form = row(rowId);
        return form ? form->findChild<T*>(name) : nullptr;
    }

    void click(QAbstractButton* button);
    void typeCash(qint64 rowId, const QString& text);
    // Presses "Cobrar" and lets the charge's 800 ms pass.
    void chargeRow(qint64 rowId, bool charged = true);
    qsizetype rowIndex(qint64 rowId) const;
    // "Dividir pagos" (or the "+" once split): one more row.
    void split();

    // The texts of the banner on top, joined.
    QString banner() const;

    // What the page handed back to the screen that opened it.
    QList<QVariant> results;

protected:
    // For a rig that prints, at its end: jobs still on their way must not
    // outlive the clock they wait on, and the page goes before the printing
    // it holds.
    void closeAfterPrints(const PrintingController& printing);
};
