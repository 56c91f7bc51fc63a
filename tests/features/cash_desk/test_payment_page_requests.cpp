/*
 * Drives the payment page against a simulated back office and checks what a sale leaves behind
 * when the cashier acts mid-charge, when the close is held, lost or refused, and when a sale is
 * charged unsaved. A Till joins the page rig, a recording printer and the stored printer settings;
 * tests open a sale on it, press the page's buttons and move its clock by hand so that delayed
 * steps run. A simulator fault has to be set before the charge that leads to the close, and
 * cleared before a retry meant to succeed. Results are read from the page state, the local store,
 * the printer's jobs and the simulator's requests and tickets.
 */
#include "core/api/api_client.h"
#include "core/formats/money_format.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "features/cash_desk/payment/data/payment_local_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_remote_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_repository_impl.h"
#include "features/cash_desk/payment/data/unclosed_sale_records.h"
#include "features/cash_desk/payment/domain/payment_repository.h"
#include "features/cash_desk/payment/presentation/bill_payment_page.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/cash_desk/payment/presentation/unclosed_sales_controller.h"
#include "features/cash_desk/payment/presentation/unclosed_sales_page.h"
#include "features/cash_desk/payment_routes.h"
#include "model/records/typed_records.h"
#include "support/loopback_printer.h"
#include "support/payment_page_rig.h"
#include "support/print_samples.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/stored_printing.h"
#include "support/temp_home.h"
#include "ui/messages/top_banner_host.h"
#include "ui/messages/top_banner_view.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/widgets/dialog_answer_seam.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Id of the saved ticket that open(false) works on. Tests use it to read that ticket back from the
// back office and to match the unclosed sale recorded for it.
constexpr qint64 kGomez = 2;

// Turns a data row's name into an order line. "unit" has no branch and takes the last return,
// three plain units; so does an unknown name, which means a new kind needs its own branch here or
// its row only tests the plain line.
OrderItem lineOfKind(const SaleFixture& f, const QString& kind)
{
    if (kind == QStringLiteral("unit with options"))
        return orderLineWithOptions(f.seedArticle(7));
    if (kind == QStringLiteral("variant"))
        return orderLineWithVariant(f.seedArticle(28), 1);
    if (kind == QStringLiteral("weighed"))
        return weighedLine(f.seedArticle(53), 0.75);
    // The price is put on the line itself together with the flag, so 42.5 travels with the order
    // instead of the article's own price.
    if (kind == QStringLiteral("free price")) {
        OrderItem line = orderLine(f.seedArticle(46));
        line.hasVariablePrice = true;
        line.price = 42.5;
        return line;
    }
    if (kind == QStringLiteral("comment"))
        return orderLine(f.seedArticle(1)).withComments(QStringLiteral("sin cebolla"));
    return orderLine(f.seedArticle(1)).withQuantity(3);
}

// The payment page over the simulator, printing for real to a receipt
// printer that listens on loopback.
struct Till : PaymentPageRig {
    // Declared before printing, so it is built first and destroyed last: its port is known when
    // the controller is made, and it still listens while the controller goes away.
    LoopbackPrinter printer{LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.1")};
    std::unique_ptr<PrintingController> printing;

    // The rig takes a callback rather than ready hooks because the base is built before the
    // members, when printing does not exist yet. The callback must not run until the constructor
    // body has filled printing.
    Till() : PaymentPageRig([this] { return hooks(); })
    {
        // Order printing is off and automatic receipts are on, so closing a sale prints without a
        // click and no order slips are asked for. Graphics are off because receipts() recognises a
        // job by literal text in its bytes. The record is saved before storedPrinting is given the
        // same store.
        Printer receipts = PrintSamples::printer(PrinterPaperSize::mm80);
        receipts.canPrintOrders = false;
        receipts.canPrintReceiptsAutomatic = true;
        receipts.canPrintGraphics = false;
        runTask(f.store->saveLocal(StoreKeys::printers, storedList<PrinterModel>({receipts})));
        printing = storedPrinting(f.store, printer.port());
    }

    // Runs before the members and the base are destroyed, so the printer, the store and the
    // controller all still exist while outstanding prints are finished.
    ~Till() override { closeAfterPrints(*printing); }

    PaymentPageHooks hooks()
    {
        // Starts from the rig's hooks and replaces the payment methods with two fixed ones, so the
        // page's choices do not depend on the simulator's data.
        PaymentPageHooks h = usualHooks();
        h.paymentMethods = [] {
            return QList<PaymentMethod>{{1, QStringLiteral("Efectivo")}, {2, QStringLiteral("Tarjeta")}};
        };
        // A borrowed pointer: Till keeps the controller, so a page built from these hooks must not
        // use it after the Till is gone.
        h.printing = printing.get();
        return h;
    }

    // Returns the total of the opened sale. It hides the rig's own open, which is why tests with a
    // hand-made order call PaymentPageRig::open by its full name.
    double open(bool newSale) { return newSale ? openNewSale() : openGomez(); }

    // Reads the payments from the local store, not from the page. A value never written and one
    // that does not decode both come out as an empty list, so a size of 1 also shows that the
    // stored entry can be read.
    QList<Payment> kept()
    {
        const BoxValue value = runTask(f.store->loadLocal(StoreKeys::billPayments));
        return value.isNull() ? QList<Payment>{} : storedEntities<PaymentModel>(value).value_or(QList<Payment>{});
    }

    // Reads the sales still waiting to be closed, with the same fallback to an empty list as
    // kept().
    QList<UnclosedSale> unclosed()
    {
        const BoxValue value = runTask(f.store->loadLocal(StoreKeys::unclosedSales));
        return value.isNull() ? QList<UnclosedSale>{}
                              : storedEntities<UnclosedSaleModel>(value).value_or(QList<UnclosedSale>{});
    }

    // Receipts that reached the printer.
    int receipts() const
    {
        // Jobs without this label are not counted. Printing goes on beside the test, so the first
        // receipt is waited for with QTRY_COMPARE instead of being checked at once.
        return int(std::count_if(printer.jobs().begin(), printer.jobs().end(),
                                 [](const QByteArray& job) { return job.contains("Empleado: "); }));
    }

    // Waits until the button is both shown and enabled, then leaves. A failed check returns from
    // this helper only: the test is marked as failed, but its caller runs on.
    void leaveWithNewSale()
    {
        QTRY_VERIFY(visible<QPushButton>(QStringLiteral("newSaleButton"))
                    && visible<QPushButton>(QStringLiteral("newSaleButton"))->isEnabled());
        click(visible<QPushButton>(QStringLiteral("newSaleButton")));
        // The whole list is compared, so a page that returned twice would fail as well.
        QCOMPARE(results, QList<QVariant>{QVariant(true)});
    }
};

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Each test
// builds its own Till, so faults, request counts and stored payments do not carry over.
class TestPaymentPageRequests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "act" names the attempt and decides where the control is looked up; "control" is the
    // widget's object name.
    void actingDuringARowsChargeLosesNothing_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<QString>("control");
        QTest::newRow("the minus button") << "minus" << "removeRowButton";
        QTest::newRow("the plus button") << "plus" << "addRowButton";
        QTest::newRow("another row's delete") << "delete" << "deleteRowButton";
        QTest::newRow("another row's amount") << "edit" << "editAmountButton";
        QTest::newRow("leaving") << "leave" << "paymentBackButton";
    }

    // A row's charge runs 800 ms after its slip printed: nothing may
    // re-price or remove it meanwhile, nor leave the page under it.
    void actingDuringARowsChargeLosesNothing()
    {
        QFETCH(QString, act);
        QFETCH(QString, control);
        Till t;
        // Two splits turn the single row into three, so the row being charged has neighbours whose
        // delete and amount buttons can be tried.
        const double total = t.open(false);
        t.split();
        t.split();
        // A copy taken before the charge, so the amount can be compared after the attempt to
        // change it.
        const Payment charged = t.state().payments.first();
        // Only a click, with the clock left standing: the charge stays under way while the control
        // is tried.
        t.click(t.in<QPushButton>(1, QStringLiteral("chargeRowButton")));
        // Delete and amount buttons exist per row, so they are taken from row 2, not from the row
        // being charged. The other controls are found on the page as a whole.
        QAbstractButton* target = act == QStringLiteral("delete") || act == QStringLiteral("edit")
                                      ? t.in<QPushButton>(2, control)
                                      : t.visible<QAbstractButton>(control);
        QVERIFY(target);
        QVERIFY(!target->isEnabled());
        // The press is sent although the button is disabled, so the checks below prove that
        // nothing happened, not just that the button looked inactive.
        QTest::mouseClick(target, Qt::LeftButton);
        t.clock.advance(800ms);
        QTRY_VERIFY(t.state().payments.first().isPaid);
        // Uses the controller's own constant, so the test follows if the pause between rows
        // changes.
        t.clock.advance(PaymentController::kRowsPause);
        QCOMPARE(t.state().payments.size(), 3);
        QCOMPARE(t.state().payments.first().amount, charged.amount);
        QVERIFY(t.page());
        // The hold ends with the charge.
        QVERIFY(target->isEnabled());

        t.chargeRow(2);
        t.chargeRow(3);
        // The split bill is closed with this button and a further 1100 ms, while a bill of one row
        // closes after its charge without a press.
        t.click(t.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        t.clock.advance(1100ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::saleClosed);
        QCOMPARE(t.f.closeRequests(), 1);
        // Amounts arrive as text and are turned into whole cents one by one before adding, so
        // three rows can be compared with the total exactly, without floating-point drift.
        money::Cents paid = 0;
        for (const QJsonValue& p : t.f.backOfficeTicket(kGomez).value(QStringLiteral("payments")).toArray())
            paid += money::toCents(p.toObject().value(QStringLiteral("amount")).toString().toDouble());
        QCOMPARE(paid, money::toCents(total));
        // One close request, but one stored payment per row.
        QCOMPARE(t.kept().size(), 3);
    }

    // With a single row the charge leads straight into the close. A split that slipped in would
    // show as a second row, or as a kept payment below the total.
    void splittingDuringAOneRowChargeChangesNothing()
    {
        Till t;
        const double total = t.open(false);
        t.click(t.in<QPushButton>(1, QStringLiteral("chargeRowButton")));
        QPushButton* split = t.visible<QPushButton>(QStringLiteral("splitPaymentsButton"));
        QVERIFY(split && !split->isEnabled());
        // What the charge carries cannot be typed over either.
        auto* cash = t.visible<QWidget>(QStringLiteral("paymentRow_1"))->findChild<QLineEdit*>(QStringLiteral("cashReceivedField"));
        QVERIFY(cash && !cash->isEnabled());
        QTest::mouseClick(split, Qt::LeftButton);
        // The first 800 ms end the charge, seen in isPaid; the next 300 ms bring the close.
        // Waiting for isPaid in between keeps the second step from being advanced too early.
        t.clock.advance(800ms);
        QTRY_VERIFY(t.state().payments.first().isPaid);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::saleClosed);
        QCOMPARE(t.state().payments.size(), 1);
        QCOMPARE(t.f.closeRequests(), 1);
        QCOMPARE(t.kept().size(), 1);
        QCOMPARE(t.kept().first().amount, total);
    }

    // A one-row bill charged for part of its total goes on with a row for
    // the rest; nothing failed, so no failure shows.
    void aPartialChargeOfAOneRowBillIsNoFailure()
    {
        Till t;
        const double total = t.open(false);
        // Sets the amount through the controller instead of the page's amount button, leaving row
        // 1 with 50 of the total.
        t.page()->payment().editPaymentAmount(t.state().payments.first(), 50);
        QTRY_VERIFY(t.in<QPushButton>(1, QStringLiteral("chargeRowButton")));
        t.chargeRow(1);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.state().payments.size(), 2);
        // Back to the initial status, not closed: the bill still waits for its second row, so no
        // close may have been sent.
        QCOMPARE(t.state().status, CompletePaymentStatus::initial);
        QCOMPARE(t.banner(), QString());
        QCOMPARE(t.f.closeRequests(), 0);
        // The new row holds exactly the rest. With a total of 120.00, for example, 12000 - 5000
        // leaves 7000 cents.
        QCOMPARE(money::toCents(t.state().payments.at(1).amount), money::toCents(total) - 5000);
        QVERIFY(!t.state().payments.at(1).isPaid);
    }

    void actingWhileTheCloseIsHeldClosesOnce_data()
    {
        QTest::addColumn<bool>("newSale");
        QTest::addColumn<bool>("back");
        QTest::newRow("saved ticket") << false << false;
        QTest::newRow("saved ticket, back pressed") << false << true;
        QTest::newRow("new sale, back pressed") << true << true;
    }

    void actingWhileTheCloseIsHeldClosesOnce()
    {
        QFETCH(bool, newSale);
        QFETCH(bool, back);
        Till t;
        t.open(newSale);
        // The simulator keeps the close's answer back until releaseHeldAnswers is called, which
        // freezes the page between sending the close and learning its result.
        t.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"), SimFault::held());
        t.chargeRow(1);
        t.clock.advance(300ms);
        // Waiting for the held answer proves that the close was really sent before the page is
        // tried.
        QTRY_COMPARE(t.f.sim.simulator().heldAnswerCount(), 1);
        QCOMPARE(t.state().status, CompletePaymentStatus::loading);
        // Without this button the cashier cannot send a second close while the first is pending.
        QVERIFY(!t.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        if (back) {
            // A dialog, if one came up, would be accepted. The page staying open therefore means
            // that leaving is refused at this point, not that a question is waiting for an answer.
            const ScopedDialogAnswer accept(DialogAnswer::accept);
            t.click(t.visible<QAbstractButton>(QStringLiteral("paymentBackButton")));
            QVERIFY(t.page());
        }
        // The return value is the number of answers let go: exactly the one close.
        QCOMPARE(t.f.sim.simulator().releaseHeldAnswers(), 1);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::saleClosed);
        QTRY_COMPARE(t.receipts(), 1);
        QCOMPARE(t.f.closeRequests(), 1);
        QCOMPARE(t.kept().size(), 1);
        t.leaveWithNewSale();
    }

    void aCloseWhoseAnswerIsLostClosesTheSaleOnce_data()
    {
        QTest::addColumn<bool>("newSale");
        QTest::newRow("saved ticket") << false;
        QTest::newRow("new sale") << true;
    }

    // The back office closes the sale and its answer is lost: the terminal
    // finds it closed, prints once, keeps the payments, sends nothing again.
    void aCloseWhoseAnswerIsLostClosesTheSaleOnce()
    {
        QFETCH(bool, newSale);
        Till t;
        // A starting count, so the later check measures only this sale, however many closed
        // tickets the fixture begins with.
        const int closedBefore = t.f.closedTickets();
        const double total = t.open(newSale);
        t.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"), SimFault::dropped());
        t.chargeRow(1);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::saleClosed);
        QCOMPARE(t.banner(), QStringLiteral("Venta completada con éxito"));
        QCOMPARE(t.f.closeRequests(), 1);
        QCOMPARE(t.f.closedTickets(), closedBefore + 1);
        // A new sale has to be created once before it can be closed; a saved ticket already
        // exists, so a POST for it would make a duplicate.
        QCOMPARE(t.f.sim.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets")).size(),
                 newSale ? 1 : 0);
        QTRY_COMPARE(t.receipts(), 1);
        QCOMPARE(t.kept().size(), 1);
        QCOMPARE(t.kept().first().amount, total);
        t.leaveWithNewSale();
        // Checked again after leaving, because a reprint or a second close set off by the exit
        // would not show in the earlier counts.
        QCOMPARE(t.receipts(), 1);
        QCOMPARE(t.f.closeRequests(), 1);
    }

    // Neither the close's answer nor the check arrives: "COMPLETAR VENTA"
    // asks the back office first, and finds the sale closed.
    void aRetryAfterAnUnknownCloseAsksFirst()
    {
        Till t;
        const int closedBefore = t.f.closedTickets();
        t.open(true);
        // Two faults together: the close is carried out but its answer is lost, and the read that
        // could settle the matter gets a 503. The terminal then cannot know whether the sale is
        // closed.
        t.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"), SimFault::dropped());
        t.f.sim.simulator().setFault(QStringLiteral("GET"), QStringLiteral("/tickets/{id}"),
                                     SimFault::answer(503, {{"message", "No disponible"}}));
        t.chargeRow(1);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::failure);
        QCOMPARE(t.banner(), PaymentRepository::kCloseUnknown);
        // No receipt may be printed while the outcome is unknown.
        QCOMPARE(t.receipts(), 0);

        // Reads work again from here. The count of close requests staying at 1 after the button
        // shows that the retry learned the result by asking, not by closing again.
        t.f.sim.simulator().clearFaults();
        t.click(t.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        t.clock.advance(1100ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::saleClosed);
        QCOMPARE(t.f.closeRequests(), 1);
        QCOMPARE(t.f.sim.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets")).size(), 1);
        QCOMPARE(t.f.closedTickets(), closedBefore + 1);
        QTRY_COMPARE(t.receipts(), 1);
        QCOMPARE(t.kept().size(), 1);
    }

    void aRefusedCloseLeavesAWayOutThatKeepsTheSale_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("its button") << "leaveUnclosedButton";
        QTest::newRow("the back control") << "paymentBackButton";
    }

    void aRefusedCloseLeavesAWayOutThatKeepsTheSale()
    {
        QFETCH(QString, control);
        Till t;
        t.open(false);
        // Unlike a lost answer, a 400 is a definite refusal, so the ticket is known to be still
        // open and the sale may be set aside.
        t.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(400, {{"error", "Turno cerrado"}}));
        t.chargeRow(1);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::failure);
        QCOMPARE(t.banner(), QStringLiteral("Error al cerrar la cuenta"));
        QVERIFY(t.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        // Must exist before the click, since it supplies the answer to the dialog that leaving
        // opens, and it holds until the end of the scope.
        const ScopedDialogAnswer accept(DialogAnswer::accept);
        t.click(t.visible<QAbstractButton>(control));
        // Leaving unclosed gives the caller the same result, true, as leaving a completed sale.
        QTRY_COMPARE(t.results, QList<QVariant>{QVariant(true)});
        QCOMPARE(t.app->router()->location(), AppRoutes::sale);
        // The sale waits unclosed; its payments count once it closes.
        QVERIFY(t.kept().isEmpty());
        const QList<UnclosedSale> unclosed = t.unclosed();
        QCOMPARE(unclosed.size(), 1);
        QCOMPARE(unclosed.first().ticketId, kGomez);
        QCOMPARE(unclosed.first().payments.size(), 1);
        // The refused request is the only one: leaving does not try the close again.
        QCOMPARE(t.f.closeRequests(), 1);
        QCOMPARE(t.f.backOfficeTicket(kGomez).value(QStringLiteral("status")).toString(), QStringLiteral("OPEN"));
        QCOMPARE(t.receipts(), 0);
    }

    // Every kind of line, charged at once without saving first: one close,
    // and the back office's payments equal its lines.
    void aSaleChargedAtOnceClosesOnce_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"unit", "unit with options", "variant", "weighed", "free price", "comment"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void aSaleChargedAtOnceClosesOnce()
    {
        QFETCH(QString, kind);
        Till t;
        const OrderItem line = lineOfKind(t.f, kind);
        BillInfo order;
        order.deliveryMethod = QStringLiteral("Comer aquí");
        order.items = {line};
        // Ticket id 0 with the order passed in: the sale has no saved ticket yet, so charging it
        // has to create one, which the single POST below confirms.
        const double total = t.PaymentPageRig::open(0, order);
        t.chargeRow(1);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::saleClosed);

        QCOMPARE(t.f.closeRequests(), 1);
        const QList<SimRequest> created = t.f.requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets"));
        QCOMPARE(created.size(), 1);
        const QJsonObject sent =
            QJsonDocument::fromJson(created.first().body).object().value(QStringLiteral("items")).toArray().first().toObject();
        // Optional keys are compared with the line in both directions: present when the line has
        // such data, absent when it has none.
        QCOMPARE(sent.contains(QStringLiteral("modifiers")), !line.modifiersSelected.isEmpty());
        QCOMPARE(sent.contains(QStringLiteral("comments")), !line.comments.isEmpty());
        QCOMPARE(sent.contains(QStringLiteral("variantId")), line.variantSelected.has_value());

        // Reads the ticket through the simulator's API by the id the page ended up with, so the
        // checks rest on what the back office holds.
        const ApiResponse read = runTask(t.f.sim.api()->get(QStringLiteral("/tickets/%1").arg(t.state().ticketId)));
        const QJsonObject ticket = read.dataObject();
        QCOMPARE(ticket.value(QStringLiteral("status")).toString(), QStringLiteral("CLOSED"));
        QVERIFY(!ticket.value(QStringLiteral("name")).toString().isEmpty());
        money::Cents paid = 0;
        for (const QJsonValue& payment : ticket.value(QStringLiteral("payments")).toArray())
            paid += money::toCents(payment.toObject().value(QStringLiteral("amount")).toString().toDouble());
        // Payments, the ticket's own total and the total shown on the page must agree to the cent.
        QCOMPARE(paid, money::toCents(ticket.value(QStringLiteral("total")).toString().toDouble()));
        QCOMPARE(paid, money::toCents(total));
        QVERIFY(t.unclosed().isEmpty());
        QCOMPARE(t.kept().size(), 1);
    }

    // Refused, left with "SALIR SIN CERRAR", then retried after a restart
    // from the list of unclosed sales: one closed ticket with the sale's
    // payments, none left open, the receipt printed once.
    void aSaleLeftUnclosedClosesOnceFromTheListAfterARestart()
    {
        Till t;
        BillInfo order;
        order.deliveryMethod = QStringLiteral("Comer aquí");
        order.items = {orderLine(t.f.seedArticle(1)).withQuantity(2), weighedLine(t.f.seedArticle(53), 0.75)};
        const double total = t.PaymentPageRig::open(0, order);
        t.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(400, {{"error", "Turno cerrado"}}));
        // The cash typed here is looked for again at the end, to show that it survives the
        // refusal, the restart and the retry.
        t.typeCash(1, QStringLiteral("500"));
        t.chargeRow(1);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::failure);
        const ScopedDialogAnswer accept(DialogAnswer::accept);
        t.click(t.visible<QAbstractButton>(QStringLiteral("leaveUnclosedButton")));
        QTRY_COMPARE(t.results, QList<QVariant>{QVariant(true)});
        t.f.sim.simulator().clearFaults();
        // The id was given out when the sale was created, so it is taken from the stored unclosed
        // sale.
        const qint64 ticketId = t.unclosed().first().ticketId;
        QCOMPARE(t.f.backOfficeTicket(ticketId).value(QStringLiteral("status")).toString(), QStringLiteral("OPEN"));
        QCOMPARE(t.receipts(), 0);

        // The next start finds the store as this run left it on disk.
        TempHome next;
        const QString file = LocalStore::kBoxName.toLower() + QStringLiteral(".box");
        QVERIFY(QFile::copy(QDir(t.f.home.path()).filePath(file), QDir(next.path()).filePath(file)));
        auto store = std::make_shared<LocalStore>(next.path());
        // The repository joins the same simulated back office with the new store, and the four use
        // cases share it, so a retry and the list work on the same data.
        auto repository = std::make_shared<PaymentRepositoryImpl>(
            std::make_shared<PaymentRemoteDataSourceImpl>(t.f.sim.api()), std::make_shared<PaymentLocalDataSourceImpl>(store));
        auto controller = std::make_shared<UnclosedSalesController>(
            GetUnclosedSales(repository), RetryUnclosedSale(repository), DropUnclosedSale(repository),
            ForgetSalesChargedElsewhere(repository));
        // Forgets the requests of the refused attempt, so the counts below cover the retry alone.
        t.f.sim.simulator().clearRequests();
        // Takes the Till's hooks, so the receipt goes to the same recording printer. The page has
        // no parent and is deleted by hand at the end, while the Till still exists.
        auto* page = new UnclosedSalesPage(controller, t.hooks());
        page->show();
        QTRY_COMPARE(page->findChild<QLabel*>(QStringLiteral("unclosedSalesCount"))->text(),
                     QStringLiteral("1 venta sin cerrar"));
        // The digit in the object name is the position in the list; the only sale is at 0.
        auto* retry = page->findChild<QPushButton*>(QStringLiteral("retryUnclosedSale0"));
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(page->findChild<QLabel*>(QStringLiteral("unclosedSalesCount"))->text(),
                     QStringLiteral("0 ventas sin cerrar"));
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("unclosedSalesEmpty"))->isVisible());

        QCOMPARE(t.f.closeRequests(), 1);
        // The retry closes the ticket created earlier and must not create another.
        QVERIFY(t.f.requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets")).isEmpty());
        const ApiResponse read = runTask(t.f.sim.api()->get(QStringLiteral("/tickets/%1").arg(ticketId)));
        const QJsonObject ticket = read.dataObject();
        QCOMPARE(ticket.value(QStringLiteral("status")).toString(), QStringLiteral("CLOSED"));
        const QJsonArray payments = ticket.value(QStringLiteral("payments")).toArray();
        QCOMPARE(payments.size(), 1);
        QCOMPARE(money::toCents(payments.first().toObject().value(QStringLiteral("amount")).toString().toDouble()),
                 money::toCents(total));
        const auto open = runTask(t.f.ticketsRepository->refreshOpenTickets(SaleFixture::kRestaurant));
        QVERIFY(!open.isFailure());
        // The sale's own ticket must be gone from the open ones; other open tickets are allowed.
        for (const Ticket& left : open.value())
            QVERIFY(left.id != ticketId);
        // Read from the new store, since t.kept() would look in the one that was left behind.
        const QList<Payment> kept =
            storedEntities<PaymentModel>(runTask(store->loadLocal(StoreKeys::billPayments))).value_or(QList<Payment>{});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().cashReceived, 500.0);
        QTRY_COMPARE(t.receipts(), 1);
        // Gives a delayed second print time to appear. The count runs from the start of the test,
        // so it also covers the refused attempt.
        t.clock.advance(2s);
        QCOMPARE(t.receipts(), 1);
        delete page;
    }
};

// Supplies main with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestPaymentPageRequests)
#include "test_payment_page_requests.moc"
