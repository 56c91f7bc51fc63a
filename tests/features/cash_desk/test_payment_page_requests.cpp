#include "core/formats/money_format.h"
#include "core/local_store/store_keys.h"
#include "core/money/order_line_amount.h"
#include "features/cash_desk/payment/domain/payment_repository.h"
#include "features/cash_desk/payment/presentation/bill_payment_page.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/cash_desk/payment_routes.h"
#include "model/records/typed_records.h"
#include "support/loopback_printer.h"
#include "support/payment_page_rig.h"
#include "support/print_samples.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/stored_printing.h"
#include "ui/messages/top_banner_host.h"
#include "ui/messages/top_banner_view.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/widgets/dialog_answer_seam.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

namespace {

constexpr qint64 kGomez = 2;

// The payment page over the simulator, printing for real to a receipt
// printer that listens on loopback.
struct Till : PaymentPageRig {
    LoopbackPrinter printer{LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.1")};
    std::unique_ptr<PrintingController> printing;

    Till() : PaymentPageRig([this] { return hooks(); })
    {
        Printer receipts = PrintSamples::printer(PrinterPaperSize::mm80);
        receipts.canPrintOrders = false;
        receipts.canPrintReceiptsAutomatic = true;
        receipts.canPrintGraphics = false;
        runTask(f.store->saveLocal(StoreKeys::printers, storedList<PrinterModel>({receipts})));
        printing = storedPrinting(f.store, printer.port());
    }

    ~Till() override { closeAfterPrints(*printing); }

    PaymentPageHooks hooks()
    {
        PaymentPageHooks h = usualHooks();
        h.paymentMethods = [] {
            return QList<PaymentMethod>{{1, QStringLiteral("Efectivo")}, {2, QStringLiteral("Tarjeta")}};
        };
        h.printing = printing.get();
        return h;
    }

    double open(bool newSale) { return newSale ? openNewSale() : openGomez(); }

    QList<Payment> kept()
    {
        const BoxValue value = runTask(f.store->loadLocal(StoreKeys::billPayments));
        return value.isNull() ? QList<Payment>{} : storedEntities<PaymentModel>(value).value_or(QList<Payment>{});
    }

    // Receipts that reached the printer.
    int receipts() const
    {
        return int(std::count_if(printer.jobs().begin(), printer.jobs().end(),
                                 [](const QByteArray& job) { return job.contains("Empleado: "); }));
    }

    void leaveWithNewSale()
    {
        QTRY_VERIFY(visible<QPushButton>(QStringLiteral("newSaleButton"))
                    && visible<QPushButton>(QStringLiteral("newSaleButton"))->isEnabled());
        click(visible<QPushButton>(QStringLiteral("newSaleButton")));
        QCOMPARE(results, QList<QVariant>{QVariant(true)});
    }
};

} // namespace

class TestPaymentPageRequests : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        const double total = t.open(false);
        t.split();
        t.split();
        const Payment charged = t.state().payments.first();
        t.click(t.in<QPushButton>(1, QStringLiteral("chargeRowButton")));
        QAbstractButton* target = act == QStringLiteral("delete") || act == QStringLiteral("edit")
                                      ? t.in<QPushButton>(2, control)
                                      : t.visible<QAbstractButton>(control);
        QVERIFY(target);
        QVERIFY(!target->isEnabled());
        QTest::mouseClick(target, Qt::LeftButton);
        t.clock.advance(800ms);
        QTRY_VERIFY(t.state().payments.first().isPaid);
        t.clock.advance(PaymentController::kRowsPause);
        QCOMPARE(t.state().payments.size(), 3);
        QCOMPARE(t.state().payments.first().amount, charged.amount);
        QVERIFY(t.page());
        // The hold ends with the charge.
        QVERIFY(target->isEnabled());

        t.chargeRow(2);
        t.chargeRow(3);
        t.click(t.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        t.clock.advance(1100ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::saleClosed);
        QCOMPARE(t.f.closeRequests(), 1);
        money::Cents paid = 0;
        for (const QJsonValue& p : t.f.backOfficeTicket(kGomez).value(QStringLiteral("payments")).toArray())
            paid += money::toCents(p.toObject().value(QStringLiteral("amount")).toString().toDouble());
        QCOMPARE(paid, money::toCents(total));
        QCOMPARE(t.kept().size(), 3);
    }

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
        t.page()->payment().editPaymentAmount(t.state().payments.first(), 50);
        QTRY_VERIFY(t.in<QPushButton>(1, QStringLiteral("chargeRowButton")));
        t.chargeRow(1);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.state().payments.size(), 2);
        QCOMPARE(t.state().status, CompletePaymentStatus::initial);
        QCOMPARE(t.banner(), QString());
        QCOMPARE(t.f.closeRequests(), 0);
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
        t.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"), SimFault::held());
        t.chargeRow(1);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.f.sim.simulator().heldAnswerCount(), 1);
        QCOMPARE(t.state().status, CompletePaymentStatus::loading);
        QVERIFY(!t.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        if (back) {
            const ScopedDialogAnswer accept(DialogAnswer::accept);
            t.click(t.visible<QAbstractButton>(QStringLiteral("paymentBackButton")));
            QVERIFY(t.page());
        }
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
        const int closedBefore = t.f.closedTickets();
        const double total = t.open(newSale);
        t.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"), SimFault::dropped());
        t.chargeRow(1);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::saleClosed);
        QCOMPARE(t.banner(), QStringLiteral("Venta completada con éxito"));
        QCOMPARE(t.f.closeRequests(), 1);
        QCOMPARE(t.f.closedTickets(), closedBefore + 1);
        QCOMPARE(t.f.sim.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets")).size(),
                 newSale ? 1 : 0);
        QTRY_COMPARE(t.receipts(), 1);
        QCOMPARE(t.kept().size(), 1);
        QCOMPARE(t.kept().first().amount, total);
        t.leaveWithNewSale();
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
        t.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"), SimFault::dropped());
        t.f.sim.simulator().setFault(QStringLiteral("GET"), QStringLiteral("/tickets/{id}"),
                                     SimFault::answer(503, {{"message", "No disponible"}}));
        t.chargeRow(1);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::failure);
        QCOMPARE(t.banner(), PaymentRepository::kCloseUnknown);
        QCOMPARE(t.receipts(), 0);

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

    void aRefusedCloseLeavesAWayOutThatKeepsThePayments_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("its button") << "leaveUnclosedButton";
        QTest::newRow("the back control") << "paymentBackButton";
    }

    void aRefusedCloseLeavesAWayOutThatKeepsThePayments()
    {
        QFETCH(QString, control);
        Till t;
        t.open(false);
        t.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(400, {{"error", "Turno cerrado"}}));
        t.chargeRow(1);
        t.clock.advance(300ms);
        QTRY_COMPARE(t.state().status, CompletePaymentStatus::failure);
        QCOMPARE(t.banner(), QStringLiteral("Error al cerrar la cuenta"));
        QVERIFY(t.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        const ScopedDialogAnswer accept(DialogAnswer::accept);
        t.click(t.visible<QAbstractButton>(control));
        QTRY_COMPARE(t.results, QList<QVariant>{QVariant(true)});
        QCOMPARE(t.app->router()->location(), AppRoutes::sale);
        const QList<Payment> kept = t.kept();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().ticketId, kGomez);
        QCOMPARE(t.f.closeRequests(), 1);
        QCOMPARE(t.f.backOfficeTicket(kGomez).value(QStringLiteral("status")).toString(), QStringLiteral("OPEN"));
        QCOMPARE(t.receipts(), 0);
    }
};

QTEST_MAIN(TestPaymentPageRequests)
#include "test_payment_page_requests.moc"
