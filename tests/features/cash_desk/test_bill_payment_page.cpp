/*
 * Drives the bill payment page from typed cash and pressed buttons through to the ticket the
 * simulated back office ends up with. A recorder takes the place of the printers, and Screen joins
 * it to the rig that holds the app, the clock and the back office fixture. A typical test opens a
 * ticket or a new sale, charges its rows, moves the clock by hand past the page's delays and waits
 * for the closing status. It then compares the page's texts, the recorded print requests, the
 * number of close requests and the payments kept. The clock has to be moved before the wait, since
 * the delayed steps run on it.
 */
#include "core/formats/money_format.h"
#include "core/money/order_line_amount.h"
#include "features/cash_desk/payment/presentation/bill_payment_page.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/cash_desk/payment_routes.h"
#include "ui/messages/top_banner_host.h"
#include "ui/messages/top_banner_view.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/dialog_answer_seam.h"
#include "support/payment_page_rig.h"
#include "support/sale_fixture.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

namespace {

// The printers as the page sees them: every request is recorded.
class RecordedPrints : public PrintRequests {
public:
    // Requests are kept in the order they arrive and nothing answers them, so a test sees what was
    // asked for, not what a printer did with it.
    void add(const PrintingEvent& event) override { events << event; }
    PrintingActivity activity() const override
    {
        // The answer depends on the flag alone, not on the recorded events: a request does not
        // turn the activity to loading by itself.
        return {.status = printing ? BlocDataStatus::loading : BlocDataStatus::initial};
    }

    // Documents are printing (or waiting for a slow printer) all along.
    bool printing = false;

    template <typename Document>
    int count() const
    {
        // Two variants are opened here: the event must be a print request, and the request must
        // hold the asked document. get_if gives null for other events, which are skipped, and the
        // bool from holds_alternative adds 1 or 0.
        int found = 0;
        for (const PrintingEvent& event : events) {
            if (const auto* request = std::get_if<PrintRequestedEvent>(&event))
                found += std::holds_alternative<Document>(request->event);
        }
        return found;
    }

    QList<PrintingEvent> events;
};

// The payment page with its printers recorded.
struct Screen : PaymentPageRig {
    // These members are built after the base and destroyed before it, which is why the destructor
    // has to drop the app while they still exist.
    RecordedPrints prints;
    // The ids name the page's method buttons (methodButton_2 is Tarjeta), while the split rows'
    // drop-down goes by position, where Tarjeta is index 1.
    QList<PaymentMethod> methods{{1, QStringLiteral("Efectivo")}, {2, QStringLiteral("Tarjeta")},
                                 {3, QStringLiteral("Transferencia")}};

    // The base receives a lambda, not finished hooks, because prints and methods do not exist yet
    // at that point. It must not be run before this constructor is done.
    explicit Screen(QSize size = {1024, 768}) : PaymentPageRig([this] { return hooks(); }, size) {}
    // The page holds the prints and methods above: it goes first.
    ~Screen() override { app.reset(); }

    // Starts from the rig's usual hooks and replaces the three that these tests need to control or
    // observe.
    PaymentPageHooks hooks()
    {
        PaymentPageHooks h = usualHooks();
        // The list is read at each call, so a test can change methods after building the Screen
        // and before opening the page.
        h.paymentMethods = [this] { return methods; };
        h.printing = &prints;
        h.kitchen = registry.get<KitchenOrderSender>();
        return h;
    }

    // The amounts the back office kept for the ticket, in cents.
    money::Cents keptCents(qint64 id)
    {
        // Each amount is turned into cents before it is added, so parts of a split bill can be
        // compared exactly with the total, free of floating point drift. A ticket without payments
        // gives 0.
        money::Cents sum = 0;
        for (const QJsonValue& p : f.backOfficeTicket(id).value(QStringLiteral("payments")).toArray())
            sum += money::toCents(p.toObject().value(QStringLiteral("amount")).toString().toDouble());
        return sum;
    }
};

} // namespace

// Each test function builds its own Screen, so no ticket, clock or recorded print carries over
// from one test to the next.
class TestBillPaymentPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The whole path of one cash payment on ticket 2: the charge marks the row paid, the close
    // follows by itself after a delay, and the page then offers the receipt and a new sale.
    void aSavedTicketPaidInCashGivesChangeAndLeavesWithANewSale()
    {
        Screen s;
        const double total = s.openGomez();
        QVERIFY(s.page());
        QCOMPARE(s.visible<QLabel>(QStringLiteral("summaryCaptionLabel"))->text(), QStringLiteral("Cantidad total a pagar"));
        // With a single row there is no button to complete the sale, since charging that row is
        // enough to start the close.
        QVERIFY(!s.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        s.typeCash(1, QStringLiteral("1000"));
        s.chargeRow(1);
        QVERIFY(s.state().payments.first().isPaid);
        QCOMPARE(s.visible<QLabel>(QStringLiteral("paidCashLabel"))->text(), QStringLiteral("Efectivo recibido: $1,000.00"));
        // The change is worked out from the total that openGomez returned, so the test does not
        // depend on the fixture's prices.
        QCOMPARE(s.visible<QLabel>(QStringLiteral("paidChangeLabel"))->text(), formatMoney(1000 - total));
        QCOMPARE(s.visible<QLabel>(QStringLiteral("summaryCaptionLabel"))->text(), QStringLiteral("Total pagado"));
        // The row is paid but the close has not been sent: it waits for the clock, which stands
        // still until the next line.
        QCOMPARE(s.f.closeRequests(), 0);
        s.clock.advance(std::chrono::milliseconds(300));
        QTRY_COMPARE(s.state().status, CompletePaymentStatus::saleClosed);
        QCOMPARE(s.banner(), QStringLiteral("Venta completada con éxito"));
        QCOMPARE(s.f.closeRequests(), 1);
        QCOMPARE(s.f.backOfficeTicket(2).value(QStringLiteral("status")).toString(), QStringLiteral("CLOSED"));
        // The back office keeps what was due, not the 1,000 handed over; the change is no part of
        // the payment.
        QCOMPARE(s.keptCents(2), money::toCents(total));
        // The sale's documents are requested by the close itself. The receipt is separate and is
        // counted only after its button is pressed.
        QCOMPARE(s.prints.count<PrintSaleEvent>(), 1);
        QVERIFY(s.visible<QPushButton>(QStringLiteral("printReceiptButton")));
        QVERIFY(!s.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        s.click(s.visible<QPushButton>(QStringLiteral("printReceiptButton")));
        QCOMPARE(s.prints.count<PrintReceiptEvent>(), 1);
        s.click(s.visible<QPushButton>(QStringLiteral("newSaleButton")));
        QCOMPARE(s.app->router()->location(), AppRoutes::sale);
        // The page hands back a single true, which tells its opener that the sale was closed.
        QCOMPARE(s.results, QList<QVariant>{QVariant(true)});
    }

    // The summary's amount due and the page's lines: one decimal while the
    // amount has no more, its cents otherwise, never rounded away.
    void theSummaryShowsTheAmountDueWithItsCents_data()
    {
        // Prices travel as text so that each row shows the exact decimals under test. Qt runs this
        // function first and then the test once for each row.
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("change");
        // The customer hands over 500 in each row, so the change here is 500 - 493.45 = 6.55.
        QTest::newRow("cents") << "493.45" << "$493.45" << "$6.55";
        // One decimal would turn 123.45 into 123.5 and hide five cents. The full cents must show
        // in the total and in the change, 500 - 123.45 = 376.55.
        QTest::newRow("cents that one decimal rounds up") << "123.45" << "$123.45" << "$376.55";
        // A trailing zero is dropped but one decimal stays: 150.50 shows as 150.5, and its change
        // is 349.5.
        QTest::newRow("one decimal") << "150.50" << "$150.5" << "$349.5";
        QTest::newRow("whole") << "150.00" << "$150.0" << "$350.0";
    }
    // The order has a single line, so its amount and the summary's total must be the same text. A
    // rounding in either place alone would fail here.
    void theSummaryShowsTheAmountDueWithItsCents()
    {
        QFETCH(QString, price);
        QFETCH(QString, total);
        QFETCH(QString, change);
        Screen s;
        Article article = s.f.seedArticle(1);
        article.price = price.toDouble();
        BillInfo order;
        order.deliveryMethod = QStringLiteral("Comer aquí");
        order.items = {orderLine(article)};
        s.open(0, order);
        QCOMPARE(s.visible<QLabel>(QStringLiteral("summaryTotalLabel"))->text(), total);
        QStringList lineTexts;
        // The line's labels have no names to look up, so all texts under the lines' widget are
        // gathered. They are also printed when the total is not among them.
        for (QLabel* label : s.page()->findChild<QWidget*>(QStringLiteral("paymentOrderLines"))->findChildren<QLabel*>())
            lineTexts << label->text();
        QVERIFY2(lineTexts.contains(total), qPrintable(lineTexts.join(QStringLiteral(" | "))));
        s.typeCash(1, QStringLiteral("500"));
        s.chargeRow(1);
        QCOMPARE(s.visible<QLabel>(QStringLiteral("summaryChangeLabel"))->text(), change);
    }

    // A card needs no cash amount and no press on the charge button: choosing the method charges
    // the row after its own delay, and the close follows after a second one.
    void aNewSalePaidByCardIsCreatedClosed()
    {
        Screen s;
        const double total = s.openNewSale();
        // The first method of the list, Efectivo, is preselected, so the cash field shows before
        // anything is pressed.
        QVERIFY(s.in<QLineEdit>(1, QStringLiteral("cashReceivedField"))->isVisible());
        s.click(s.in<QPushButton>(1, QStringLiteral("methodButton_2")));
        QVERIFY(!s.in<QLineEdit>(1, QStringLiteral("cashReceivedField"))->isVisible());
        // The two delays are passed one at a time. The wait between them lets the row become paid
        // first, since the closing delay begins only from there.
        s.clock.advance(std::chrono::milliseconds(800));
        QTRY_VERIFY(s.state().payments.first().isPaid);
        s.clock.advance(std::chrono::milliseconds(300));
        QTRY_COMPARE(s.state().status, CompletePaymentStatus::saleClosed);
        // The sale had no ticket beforehand, so its id is taken from the state once the close has
        // come back.
        const qint64 id = s.state().ticketId;
        QVERIFY(id > 3);
        const QJsonArray payments = s.f.backOfficeTicket(id).value(QStringLiteral("payments")).toArray();
        QCOMPARE(payments.size(), 1);
        QCOMPARE(payments.first().toObject().value(QStringLiteral("paymentMethod")).toString(), QStringLiteral("Tarjeta"));
        QCOMPARE(s.keptCents(id), money::toCents(total));
        // Nothing was received in cash, so there is no change to show.
        QVERIFY(!s.visible<QLabel>(QStringLiteral("paidChangeLabel")));
    }

    // The same path as a card sale, with printers that report loading from start to end. Neither
    // the close nor the way to the next sale may wait for them.
    void printingNeverHoldsTheNextSale()
    {
        Screen s;
        // Set before the page opens, so the page does not see idle printers at any moment.
        s.prints.printing = true;
        s.openNewSale();
        s.click(s.in<QPushButton>(1, QStringLiteral("methodButton_2")));
        s.clock.advance(std::chrono::milliseconds(800));
        QTRY_VERIFY(s.state().payments.first().isPaid);
        s.clock.advance(std::chrono::milliseconds(300));
        QTRY_COMPARE(s.state().status, CompletePaymentStatus::saleClosed);
        QCOMPARE(s.prints.count<PrintSaleEvent>(), 1);
        // The printers are still busy with the sale's documents.
        QVERIFY(!s.visible<QWidget>(QStringLiteral("completeSaleProgress")));
        s.click(s.visible<QPushButton>(QStringLiteral("printReceiptButton")));
        s.click(s.visible<QPushButton>(QStringLiteral("newSaleButton")));
        QCOMPARE(s.app->router()->location(), AppRoutes::sale);
        QCOMPARE(s.results, QList<QVariant>{QVariant(true)});
    }

    // Splitting must not lose or invent a cent, and each part keeps its own method. The rows have
    // ids 1 to 3, while the payments list counts from 0.
    void aBillSplitInThreeWithTwoMethodsAddsUpToItsTotal()
    {
        Screen s;
        const double total = s.openGomez();
        s.split();
        s.split();
        QCOMPARE(s.state().payments.size(), 3);
        QCOMPARE(s.visible<QLabel>(QStringLiteral("unpaidCountLabel"))->text(), QStringLiteral("3"));
        auto* method = s.in<QComboBox>(2, QStringLiteral("paymentMethodList"));
        QVERIFY(method);
        method->setCurrentIndex(1);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand; without it the page would not learn of the change.
        Q_EMIT method->activated(1);
        QCOMPARE(s.state().payments.at(1).paymentMethod, QStringLiteral("Tarjeta"));
        for (qint64 id = 1; id <= 3; ++id)
            s.chargeRow(id);
        QCOMPARE(s.prints.count<PrintSubBillEvent>(), 3);
        QVERIFY(s.state().allRowsPaid());
        // A split bill does not close by itself when its last row is paid. It waits for the button
        // pressed next.
        QCOMPARE(s.f.closeRequests(), 0);
        s.click(s.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        s.clock.advance(std::chrono::milliseconds(1100));
        QTRY_COMPARE(s.state().status, CompletePaymentStatus::saleClosed);
        // The three kept parts are added in cents, so a remainder dropped by the division would
        // show here.
        QCOMPARE(s.keptCents(2), money::toCents(total));
        QStringList kept;
        for (const QJsonValue& p : s.f.backOfficeTicket(2).value(QStringLiteral("payments")).toArray())
            kept << p.toObject().value(QStringLiteral("paymentMethod")).toString();
        // The payments must arrive in row order, with the changed method in second place.
        QCOMPARE(kept, (QStringList{"Efectivo", "Tarjeta", "Efectivo"}));
        // A paid part prints again by hand.
        s.click(s.visible<QPushButton>(QStringLiteral("printSubBillButton")));
        QCOMPARE(s.prints.count<PrintSubBillEvent>(), 4);
    }

    // An amount of 1 lies below the total, so the refusal names the total in its shortest decimal
    // form.
    void cashBelowTheRowIsRefusedUnderTheField()
    {
        Screen s;
        const double total = s.openGomez();
        s.typeCash(1, QStringLiteral("1"));
        auto* error = s.in<QLabel>(1, QStringLiteral("cashReceivedFieldError"));
        QCOMPARE(error->text(), QStringLiteral("Ingresa un valor mayor a ") + shortestDecimalText(total));
        // "Cobrar" stays disabled while the refusal shows.
        auto* charge = s.in<QPushButton>(1, QStringLiteral("chargeRowButton"));
        QVERIFY(charge && !charge->isEnabled());
        // The press goes straight to the disabled button, and the clock then passes the delays, so
        // a charge that slipped through would have time to show.
        QTest::mouseClick(charge, Qt::LeftButton);
        s.clock.advance(std::chrono::milliseconds(1100));
        QVERIFY(!s.state().payments.first().isPaid);
        QCOMPARE(s.f.closeRequests(), 0);
    }

    // The first close is answered with a 500, the second one succeeds. The retry must send the
    // close again without repeating what the first try already stored on the ticket.
    void aFailedCloseOffersTheRetryAndClosesOnce()
    {
        Screen s;
        s.openGomez();
        // Counted before the first try, as the baseline for the ticket's lines.
        const int lines = int(s.f.backOfficeTicket(2).value(QStringLiteral("items")).toArray().size());
        s.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(500, {{"error", "caído"}}));
        s.chargeRow(1);
        s.clock.advance(std::chrono::milliseconds(300));
        QTRY_COMPARE(s.state().status, CompletePaymentStatus::failure);
        QCOMPARE(s.banner(), QStringLiteral("Error al cerrar la cuenta"));
        // A failed close must not print the sale's documents.
        QCOMPARE(s.prints.count<PrintSaleEvent>(), 0);
        s.f.sim.simulator().clearFaults();
        // After a failure the button appears even for a single row, as the way to try again.
        s.click(s.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        s.clock.advance(std::chrono::milliseconds(1100));
        QTRY_COMPARE(s.state().status, CompletePaymentStatus::saleClosed);
        QCOMPARE(s.f.closeRequests(), 2);
        // One line more than before, not two: the failed try and the retry together add the new
        // line once.
        QCOMPARE(s.f.backOfficeTicket(2).value(QStringLiteral("items")).toArray().size(), lines + 1);
        QCOMPARE(s.f.backOfficeTicket(2).value(QStringLiteral("payments")).toArray().size(), 1);
    }

    // The close is accepted but reading the ticket afterwards fails. The sale counts as closed,
    // because offering a retry here would close it a second time.
    void aCloseWhoseReadBackFailsCountsAsClosed()
    {
        Screen s;
        s.openGomez();
        // Set after the ticket is open, so the failure meets the reads that come later and not the
        // opening.
        s.f.sim.simulator().setFault(QStringLiteral("GET"), QStringLiteral("/tickets/{id}"),
                                     SimFault::answer(500, {{"message", "No disponible"}}));
        s.chargeRow(1);
        s.clock.advance(std::chrono::milliseconds(300));
        QTRY_COMPARE(s.state().status, CompletePaymentStatus::saleClosed);
        QVERIFY(!s.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        QVERIFY(s.visible<QPushButton>(QStringLiteral("printReceiptButton")));
        QCOMPARE(s.f.closeRequests(), 1);
    }

    // The bill is split because the button to complete the sale does not show for a single unpaid
    // row.
    void pressesWithinTheDelayCloseOnce()
    {
        Screen s;
        s.openGomez();
        s.split();
        s.chargeRow(1);
        s.chargeRow(2);
        QPushButton* complete = s.visible<QPushButton>(QStringLiteral("completeSaleButton"));
        s.click(complete);
        s.clock.advance(std::chrono::milliseconds(600));
        // The second press comes 600 ms after the first, while its close is still pending. The
        // 1,100 ms that follow leave room for a second close, which must not come.
        s.click(complete);
        s.clock.advance(std::chrono::milliseconds(1100));
        QTRY_COMPARE(s.state().status, CompletePaymentStatus::saleClosed);
        QCOMPARE(s.f.closeRequests(), 1);
    }

    // One of two rows is paid when the user goes back and confirms. The opener gets no result at
    // all, so it cannot take the ticket for a closed one.
    void leavingWithUnpaidRowsGivesNoResult()
    {
        Screen s;
        s.openGomez();
        s.split();
        s.chargeRow(1);
        // The answer has to be in place before the press, since it stands for the user's reply to
        // the dialog that the press opens.
        const ScopedDialogAnswer accept(DialogAnswer::accept);
        s.click(s.visible<QToolButton>(QStringLiteral("paymentBackButton")));
        QTRY_COMPARE(s.app->router()->location(), AppRoutes::sale);
        QVERIFY(s.results.isEmpty());
        QCOMPARE(s.f.closeRequests(), 0);
    }

    // Once the sale is closed, back is not a way out even with the dialog accepted. The page stays
    // and gives no result.
    void aClosedSaleStaysOnBack()
    {
        Screen s;
        s.openNewSale();
        s.chargeRow(1);
        s.clock.advance(std::chrono::milliseconds(300));
        QTRY_COMPARE(s.state().status, CompletePaymentStatus::saleClosed);
        const ScopedDialogAnswer accept(DialogAnswer::accept);
        s.click(s.visible<QToolButton>(QStringLiteral("paymentBackButton")));
        QTRY_VERIFY(!s.app->findChild<ConfirmDialog*>());
        QVERIFY(s.page());
        QVERIFY(s.results.isEmpty());
    }

    // One width on each side of the point where the layout changes.
    void theCardsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("900 wide") << 900 << true;
        QTest::newRow("600 wide") << 600 << false;
    }

    void theCardsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        Screen s(QSize(width, 800));
        s.openGomez();
        // Looked up directly in the app and not through visible, because some of these widgets are
        // expected to be hidden.
        QWidget* order = s.app->findChild<QWidget*>(QStringLiteral("orderCard"));
        QWidget* payments = s.app->findChild<QWidget*>(QStringLiteral("paymentsCard"));
        QTRY_VERIFY(order->isVisible() && payments->isVisible());
        // Cards side by side share the same top edge; stacked cards cannot. The summary then
        // belongs to the payments card when wide and to the order card when narrow.
        QCOMPARE(order->geometry().top() == payments->geometry().top(), sideBySide);
        QCOMPARE(s.app->findChild<QWidget*>(QStringLiteral("paymentsSummary"))->isVisible(), sideBySide);
        QCOMPARE(s.app->findChild<QWidget*>(QStringLiteral("orderSummary"))->isVisible(), !sideBySide);
        QCOMPARE(s.visible<QPushButton>(QStringLiteral("showProductsButton")) != nullptr, !sideBySide);
    }

    // The list is emptied before the page opens. The attempted charge and the passed delays must
    // leave the row unpaid and the ticket open.
    void withoutPaymentMethodsARowSaysSoAndIsNotCharged()
    {
        Screen s;
        s.methods.clear();
        s.openGomez();
        QVERIFY(s.visible<QLabel>(QStringLiteral("noPaymentMethodsLabel")));
        s.chargeRow(1, false);
        s.clock.advance(std::chrono::milliseconds(1100));
        QVERIFY(!s.state().payments.first().isPaid);
        QCOMPARE(s.f.closeRequests(), 0);
    }

    // The route is pushed directly, past the rig's helpers for opening, and no payment page may
    // come of it.
    void aBadRouteShowsNotFound()
    {
        Screen s;
        s.app->router()->push(AppRoutes::billPaymentLocation(QStringLiteral("10.0"), 0));
        QVERIFY(!s.page());
    }
};

// The page is made of widgets, so this main creates a full QApplication.
QTEST_MAIN(TestBillPaymentPage)
#include "test_bill_payment_page.moc"
