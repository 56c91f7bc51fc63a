/*
 * Runs the page where a bill is split into payment rows, charged and closed. The PaymentController
 * holds the state: the row forms and the close act on it, and its stateChanged signal comes back
 * to react, which does the one-time effects (kitchen orders, announcements, leaving the page) and
 * then has render redraw the widgets. The hooks supply payment methods, preferences and the
 * employee, and are asked again when needed. Callbacks that may run later hold a QPointer, since
 * their target can be gone by then.
 */
#include "features/cash_desk/payment/presentation/bill_payment_page.h"

#include "core/money/order_line_amount.h"
#include "features/cash_desk/payment/presentation/debouncer.h"
#include "features/cash_desk/payment/presentation/paid_payment_row_view.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/cash_desk/payment/presentation/payment_order_lines_view.h"
#include "features/cash_desk/payment/presentation/payment_row_view.h"
#include "features/cash_desk/payment/presentation/payment_summary_view.h"
#include "features/cash_desk/payment/presentation/sale_announcer.h"
#include "ui/messages/top_banner.h"
#include "ui/router/app_router.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/request_hold.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString kSaleCompleted = QStringLiteral("Venta completada con éxito");
// "Cerrar" of the confirmation dialog only closes it: nothing here may
// read as closing the sale.
const QString kLeaveUnclosedTitle = QStringLiteral("Salir sin cerrar la venta");
const QString kKeptUnclosed =
    QStringLiteral("La venta queda guardada en este equipo, con sus productos y sus pagos, en \"Ventas sin cerrar\" "
                   "del menú. Desde allí podrás reintentar el cierre. ");
const QString kNotCountedYet =
    QStringLiteral("Hasta que se cierre, su ticket puede seguir abierto en el back office y sus pagos no se contarán "
                   "en el cierre de turno.");
const QString kLeaveQuestion = QStringLiteral("\n\n¿Salir y dejarla en \"Ventas sin cerrar\"?");

} // namespace

BillPaymentPage::BillPaymentPage(std::shared_ptr<PaymentController> payment, PaymentPageHooks hooks,
                                 qint64 ticketId, std::optional<BillInfo> order, double total, QWidget* parent)
    : QWidget(parent), m_payment(std::move(payment)), m_hooks(hooks), m_announcer(std::move(hooks)), m_debouncer(new Debouncer(this)),
      m_hold(new RequestHold(this))
{
    setObjectName(QStringLiteral("billPaymentPage"));
    // The payment starts before any signal is connected, so its first state changes cannot reach
    // render while the cards do not exist yet; the render at the end shows them.
    m_payment->initPayment(ticketId, std::move(order), total);
    m_cards = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_orderCard = buildOrderCard();
    m_paymentsCard = buildPaymentsCard();
    m_cards->addWidget(m_orderCard);
    m_cards->addWidget(m_paymentsCard);
    connect(m_payment.get(), &ControllerBase::stateChanged, this, &BillPaymentPage::react);
    // The publishers stand behind the values the hooks return. A change in one only redraws: it
    // goes to render, not to react, so it cannot repeat a banner or an announcement.
    for (const QPointer<ControllerBase>& publisher : m_hooks.publishers) {
        if (publisher)
            connect(publisher.data(), &ControllerBase::stateChanged, this, &BillPaymentPage::render);
    }
    applyWidth();
    render();
}

BillPaymentPage::~BillPaymentPage()
{
    // Whatever the controller still finishes has no page to show it on.
    m_payment->close();
}

BillInfo BillPaymentPage::order() const
{
    return m_payment->state().order.value_or(BillInfo{});
}

// Called on every state change, so effects that must happen once are guarded by members:
// m_toldKitchen, m_reacted and m_left. The early returns leave out the render where another one
// follows or the page is being left.
void BillPaymentPage::react()
{
    const PaymentState& s = m_payment->state();
    // The counter remembers how many orders were already announced. If the list grows from one to
    // three, only the second and third are told; this relies on the controller only adding at the
    // end.
    for (; m_toldKitchen < s.kitchenOrders.size(); ++m_toldKitchen)
        m_announcer.kitchenOrder(s.kitchenOrders.at(m_toldKitchen));
    if (s.status == CompletePaymentStatus::success && !m_reacted) {
        // Set before markSaleClosed, whose state change enters react again while the status may
        // still be success; otherwise the sale would be announced twice.
        m_reacted = true;
        m_announcer.closedSale(m_payment->state(), order());
        showTopBanner(this, kSaleCompleted, CustomSnackBarType::success);
        m_payment->markSaleClosed();
        return; // markSaleClosed renders again
    }
    // Reached once the sale is stored as unclosed, after offerLeavingUnclosed was confirmed. The
    // flag stops a later state change from popping a second page off the router.
    if (s.saleKept && !m_left) {
        m_left = true;
        if (AppRouter* router = AppRouter::of(this))
            router->pop(true);
        return;
    }
    if (s.status == CompletePaymentStatus::failure)
        showTopBanner(this, s.message, CustomSnackBarType::failure);
    render();
}

// Sets each widget from the current state alone, so it can be called at any time and in any
// number. The split controls need a bill that is neither fully paid nor closed; the bottom area
// shows once all rows are paid.
void BillPaymentPage::render()
{
    const PaymentState& s = m_payment->state();
    m_orderSummary->render(s);
    m_paymentsSummary->render(s);
    const bool allPaid = s.allRowsPaid();
    const int unpaid = int(std::count_if(s.payments.begin(), s.payments.end(), [](const Payment& p) { return !p.isPaid; }));
    const bool open = !allPaid && !s.isClosed();
    m_split->setVisible(open && s.payments.size() == 1);
    m_splitControls->setVisible(open && s.payments.size() > 1);
    m_hold->setEnabledAfter(m_minus, unpaid != 1);
    m_unpaidCount->setText(QString::number(unpaid));
    m_rowsBusy->setVisible(s.isBusy);
    m_rowsBox->setVisible(!s.isBusy);
    syncRows();

    // Printing never holds the page: documents print in their printers'
    // lines while the next sale starts; what fails is listed for a retry.
    const bool closing = s.status == CompletePaymentStatus::loading;
    m_bottom->setVisible(allPaid);
    m_closing->setVisible(closing);
    // A sale charged elsewhere leaves only the way to the next sale.
    const bool settled = s.isClosed() || s.chargedElsewhere;
    // While a close is running neither completing nor leaving is offered, so it cannot be started
    // twice. Leaving the sale unclosed appears only after a failure, and the receipt only for a
    // sale closed here, not for one charged elsewhere.
    m_complete->setVisible(!closing && !settled);
    m_leaveUnclosed->setVisible(!closing && !settled && s.status == CompletePaymentStatus::failure);
    m_printReceipt->setVisible(!closing && s.isClosed());
    m_newSale->setVisible(settled);
    m_newSale->setEnabled(!closing);
}

// Rows are rebuilt when they change, except for a method chosen on an
// unpaid row, whose form stays as it is.
void BillPaymentPage::syncRows()
{
    const PaymentState& s = m_payment->state();
    const QList<PaymentMethod> methods = m_hooks.paymentMethods ? m_hooks.paymentMethods() : QList<PaymentMethod>{};
    const bool single = s.payments.size() == 1;
    // Nothing the rows show has changed, so the forms keep their focus and any text being typed.
    if (s.payments == m_shownRows && single == m_shownSingle && methods == m_shownMethods)
        return;
    // These changes affect all rows at once: one row or several decides what charging does, and
    // new methods must reach each form.
    const bool rebuildAll = single != m_shownSingle || methods != m_shownMethods || s.isClosed();
    QHash<qint64, QWidget*> kept;
    for (const Payment& row : s.payments) {
        QWidget* shown = m_rowViews.value(row.id);
        auto* form = qobject_cast<PaymentRowView*>(shown);
        // The shown payment is given the new method before comparing, so a row that differs only
        // in its method counts as the same and keeps its form. Any other difference, such as a new
        // amount, gets a new form.
        if (!rebuildAll && form && !row.isPaid && form->payment().withPaymentMethod(row.paymentMethod) == row) {
            form->setPayment(row);
            kept.insert(row.id, form);
        }
    }
    for (auto it = m_rowViews.begin(); it != m_rowViews.end(); ++it) {
        if (!kept.contains(it.key())) {
            it.value()->hide();
            // Deleted later, not at once, because the state change may come from a signal of this
            // very row, whose handler is still running.
            it.value()->deleteLater();
        }
    }
    m_rowViews = kept;
    // Kept forms are put back in the bill's order with the new ones.
    for (QWidget* view : std::as_const(m_rowViews))
        m_rows->removeWidget(view);
    QPointer<BillPaymentPage> self(this);
    for (qsizetype i = 0; i < s.payments.size(); ++i) {
        const Payment& row = s.payments.at(i);
        QWidget* view = m_rowViews.value(row.id);
        if (!view) {
            std::function<void(const Payment&)> onPrint;
            // A single row has no sub-bill of its own, so onPrint stays empty.
            if (!single)
                onPrint = [self](const Payment& paid) {
                    if (self)
                        self->m_announcer.subBill(paid, self->order(), true);
                };
            if (row.isPaid || s.isClosed()) {
                view = new PaidPaymentRowView(row, onPrint, m_rowsBox);
            } else {
                PaymentRowActions actions;
                // Charging the only row goes on to close the sale, while charging one of several
                // only announces its sub-bill. The false tells this apart from the print button,
                // which passes true.
                actions.onCharge = [self, single](const Payment& charged) {
                    if (!self)
                        return;
                    if (single)
                        self->completeSale();
                    else
                        self->m_announcer.subBill(charged, self->order(), false);
                };
                actions.onPrint = onPrint;
                actions.hold = m_hold;
                view = new PaymentRowView(*m_payment, row, single, methods, actions, m_rowsBox);
            }
            m_rowViews.insert(row.id, view);
        }
        // Widgets were taken out of the layout above, so inserting at i puts the rows in the order
        // of the bill.
        m_rows->insertWidget(int(i), view);
        view->show();
    }
    m_shownRows = s.payments;
    m_shownSingle = single;
    m_shownMethods = methods;
}

void BillPaymentPage::completeSale()
{
    QPointer<BillPaymentPage> self(this);
    // The state, the preferences and the employee are read when the debouncer runs this, not when
    // the row was charged, so they are current at the moment of closing.
    m_debouncer->run([self] {
        if (!self)
            return;
        // A one-row bill charged for part of its total goes on with a row
        // for the rest: there is nothing to close yet.
        if (!self->m_payment->state().coversTotal())
            return;
        const AppPrefs prefs = self->m_hooks.prefs ? self->m_hooks.prefs() : AppPrefs{};
        const Employee employee = self->m_hooks.employee ? self->m_hooks.employee() : Employee{};
        // The task is not awaited: the coroutine goes on after this object is gone, and its
        // outcome arrives through stateChanged in react.
        QCoro::Task<void> paying = self->m_payment->payBill(employee.id, prefs.restaurant.id, prefs.tpv.id);
    });
}

// The order of the cases matters. A sale charged elsewhere just leaves, a paid sale whose close
// failed may be left unclosed, and another paid or closed sale stays on the page with a hint. Only
// a bill with unpaid rows may be abandoned, after a question.
void BillPaymentPage::goBack()
{
    const PaymentState& s = m_payment->state();
    if (s.chargedElsewhere) {
        if (AppRouter* router = AppRouter::of(this))
            router->pop(true);
        return;
    }
    if (s.allRowsPaid() && !s.isClosed() && s.status == CompletePaymentStatus::failure) {
        offerLeavingUnclosed();
        return;
    }
    if (s.allRowsPaid() || s.isClosed()) {
        ConfirmDialog::ask(this, QStringLiteral("Pagos completados"),
                           QStringLiteral("Presiona en \"COMPLETAR\" para cerrar la venta"), this, [] {});
        return;
    }
    QPointer<BillPaymentPage> self(this);
    ConfirmDialog::ask(this, QStringLiteral("¿Está seguro que desea cancelar los pagos realizados?"),
                       QStringLiteral("Si sales, perderás los datos de la venta."), this, [self] {
                           // Asked again on confirming, because the last row may have been paid
                           // while the dialog was open; a fully paid bill is not thrown away.
                           if (!self || self->m_payment->state().allRowsPaid())
                               return;
                           if (AppRouter* router = AppRouter::of(self))
                               router->pop();
                       });
}

// Never a trap: a paid sale the back office would not close can be left;
// it stays on this terminal until a retry closes it.
void BillPaymentPage::offerLeavingUnclosed()
{
    const PaymentState& s = m_payment->state();
    // The same conditions as the button that leads here, checked again because the state may have
    // moved on since it was drawn.
    if (s.status != CompletePaymentStatus::failure || !s.allRowsPaid() || s.isClosed() || s.chargedElsewhere)
        return;
    // The callback needs only the controller, so it watches that and not the page. Once the sale
    // is kept, saleKept makes react leave the page.
    QPointer<PaymentController> payment(m_payment.get());
    ConfirmDialog::ask(this, kLeaveUnclosedTitle, kKeptUnclosed + kNotCountedYet + kLeaveQuestion, this, [payment] {
        if (payment) {
            QCoro::Task<void> keeping = payment->keepSaleUnclosed();
        }
    });
}

void BillPaymentPage::showProducts()
{
    auto* dialog = new DialogFrame(this, QStringLiteral("productsDialog"), QStringLiteral("Productos"));
    // order() returns a copy, so an open dialog shows the lines as they were when it was opened.
    dialog->content()->addWidget(new PaymentOrderLinesView(order().items, dialog));
    QPushButton* close = dialog->addAction(QStringLiteral("Cerrar"), QStringLiteral("productsDialogClose"));
    connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    dialog->present();
}
