/*
 * Drives the payment page and the unclosed sales page over a simulated back office, with recording
 * printers and a kitchen screen listener, to check that a sale whose close was refused is settled
 * a single time. Counter stores the devices, gives its hooks to PaymentPageRig and turns recorded
 * jobs, stored records and requests into counts. A test first has the close refused, which leaves
 * an open ticket and a kept sale, may then settle that ticket by another route, and tries again
 * from this terminal. Counts read around that last try show whether something was sent or printed
 * twice.
 */
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "features/cash_desk/payment/data/payment_remote_data_source_impl.h"
#include "features/cash_desk/payment/data/unclosed_sale_records.h"
#include "features/cash_desk/payment/domain/payment_repository.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/cash_desk/payment/presentation/unclosed_sales_page.h"
#include "features/printing/presentation/printing_controller.h"
#include "model/records/typed_records.h"
#include "support/kitchen_screen_listener.h"
#include "support/loopback_printer.h"
#include "support/payment_page_rig.h"
#include "support/print_samples.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/stored_printing.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The drawer pulse every opening sends, on pin 2.
const QByteArray kDrawerPulse("\x1bp030");

// How the ticket of a sale left unclosed was charged before "Reintentar".
enum class ChargedBefore { notAtAll, fromOpenTickets, onAnotherTerminal };

// The payment page over the simulator with a receipt printer that opens the
// drawer, a kitchen printer and a kitchen screen, all listening for real.
struct Counter : PaymentPageRig {
    // The kitchen printer reuses this printer's port at another loopback address, so this member
    // has to be declared first. The constructor passes storedPrinting one port number, which must
    // fit both printers.
    LoopbackPrinter receiptPrinter{LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.1")};
    LoopbackPrinter kitchenPrinter{LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.2"), receiptPrinter.port()};
    KitchenScreenListener screen;
    // Declared after the printers and the screen, so it is destroyed before them.
    std::unique_ptr<PrintingController> printing;
    Article article = f.seedArticle(1);

    // The base is built before the members, so it gets a callable instead of finished hooks:
    // printing is not set yet, and hooks() reads it when called. Open a page only after this
    // constructor has run.
    Counter() : PaymentPageRig([this] { return hooks(); })
    {
        // Each printer gets one role, receipts here and orders on the kitchen one, so a receipt
        // and an order are looked for on different devices.
        Printer receipts = PrintSamples::printer(PrinterPaperSize::mm80);
        receipts.canPrintOrders = false;
        receipts.canPrintReceiptsAutomatic = true;
        receipts.canPrintGraphics = false;
        Printer kitchen = PrintSamples::printerAt(2, QStringLiteral("Cocina"), kitchenPrinter.address());
        kitchen.canPrintReceipts = false;
        kitchen.canPrintGraphics = false;
        // The category of the seeded article is listed both here and for the kitchen screen below,
        // so one sale of it is expected as one paper and one message.
        kitchen.printingGroups = {PrintingGroup{1, QStringLiteral("Cocina"), {article.category}}};
        runTask(f.store->saveLocal(StoreKeys::printers, storedList<PrinterModel>({receipts, kitchen})));
        const KitchenDevice device{1, QStringLiteral("Pantalla"), screen.address(), kTpv,
                                   {PrintingGroup{1, QStringLiteral("Cocina"), {article.category}}}};
        runTask(f.store->saveLocal(StoreKeys::kitchenDevices, storedList<KitchenDeviceModel>({device})));
        printing = storedPrinting(f.store, receiptPrinter.port());
    }

    // The destructor body runs while the members are still alive, so the printers are there during
    // closeAfterPrints.
    ~Counter() override { closeAfterPrints(*printing); }

    PaymentPageHooks hooks()
    {
        PaymentPageHooks h = usualHooks();
        h.paymentMethods = [] { return QList<PaymentMethod>{{1, QStringLiteral("Efectivo")}}; };
        h.printing = printing.get();
        h.kitchen = registry.get<KitchenOrderSender>();
        return h;
    }

    // Reads the store directly instead of asking a page. A missing key and a list that
    // storedEntities cannot read both come back as an empty list.
    QList<UnclosedSale> unclosed()
    {
        const BoxValue value = runTask(f.store->loadLocal(StoreKeys::unclosedSales));
        return value.isNull() ? QList<UnclosedSale>{}
                              : storedEntities<UnclosedSaleModel>(value).value_or(QList<UnclosedSale>{});
    }

    // Counts the payments stored on this terminal; like unclosed(), it gives 0 for a missing or
    // unreadable list.
    int keptPayments()
    {
        const BoxValue value = runTask(f.store->loadLocal(StoreKeys::billPayments));
        return value.isNull() ? 0 : int(storedEntities<PaymentModel>(value).value_or(QList<Payment>{}).size());
    }

    int receipts() const { return jobsWith(receiptPrinter, "Empleado: "); }
    // Adds up pulses inside each job instead of counting jobs, so two pulses sent in one job count
    // as 2.
    int drawerOpenings() const
    {
        int pulses = 0;
        for (const QByteArray& job : receiptPrinter.jobs())
            pulses += int(job.count(kDrawerPulse));
        return pulses;
    }
    // Kitchen papers that carry the ticket's order number.
    int kitchenOrders(qint64 orderNumber) const
    {
        // The closing newline makes the number match whole: a search for order 1 does not find
        // "ORDEN #12".
        return jobsWith(kitchenPrinter, QByteArrayLiteral("ORDEN #") + QByteArray::number(orderNumber) + '\n');
    }

    // Counts jobs, not occurrences: a job that holds the text twice still adds 1.
    static int jobsWith(const LoopbackPrinter& printer, const QByteArray& text)
    {
        return int(std::count_if(printer.jobs().begin(), printer.jobs().end(),
                                 [&text](const QByteArray& job) { return job.contains(text); }));
    }

    void completeOnThePage()
    {
        chargeRow(1);
        clock.advance(300ms);
    }

    // A new sale of the article whose close the back office refuses, left
    // with "SALIR SIN CERRAR": its ticket waits open among the open ones.
    void refuseAndLeave()
    {
        refuse();
        click(visible<QAbstractButton>(QStringLiteral("leaveUnclosedButton")));
        // "Cerrar" only closes the dialog: leaving is what "Aceptar" does.
        QLabel* message = nullptr;
        QTRY_VERIFY((message = visible<QLabel>(QStringLiteral("confirmDialogMessage"))));
        QCOMPARE(visible<QLabel>(QStringLiteral("confirmDialogTitle"))->text(), QStringLiteral("Salir sin cerrar la venta"));
        QVERIFY(message->text().endsWith(QStringLiteral("¿Salir y dejarla en \"Ventas sin cerrar\"?")));
        click(visible<QPushButton>(QStringLiteral("confirmDialogAccept")));
        QTRY_COMPARE(results, QList<QVariant>{QVariant(true)});
        // Emptied so that a page opened later can be checked for exactly one result of its own, as
        // chargeFromOpenTickets does.
        results.clear();
    }

    // A new sale of the article whose close the back office refuses.
    void refuse()
    {
        BillInfo order;
        order.deliveryMethod = QStringLiteral("Comer aquí");
        order.items = {orderLine(article)};
        // A new sale goes in with 0 where chargeFromOpenTickets passes the id of an existing
        // ticket.
        PaymentPageRig::open(0, order);
        // Only the close is made to fail. The ticket itself is still created, which is why it can
        // be found open afterwards.
        f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                   SimFault::answer(400, {{"error", "Turno cerrado"}}));
        completeOnThePage();
        QTRY_COMPARE(state().status, CompletePaymentStatus::failure);
        // Cleared once the failure has shown; otherwise the later closes of the same ticket would
        // be refused too.
        f.sim.simulator().clearFaults();
    }

    // The ticket charged as "Tickets abiertos" hands it to the payment page.
    void chargeFromOpenTickets(const QString& name)
    {
        PaymentPageRig::open(f.openTicket(name).id, billOf(f.openTicket(name)));
        completeOnThePage();
        QTRY_COMPARE(state().status, CompletePaymentStatus::saleClosed);
        // The button may not be there yet, so its presence is tested before isEnabled() is called,
        // and the click waits until both hold.
        QTRY_VERIFY(visible<QPushButton>(QStringLiteral("newSaleButton"))
                    && visible<QPushButton>(QStringLiteral("newSaleButton"))->isEnabled());
        click(visible<QPushButton>(QStringLiteral("newSaleButton")));
        QTRY_COMPARE(results, QList<QVariant>{QVariant(true)});
    }

    // Another terminal, "Barra", closes the ticket with its own payment.
    void closeOnAnotherTerminal(const UnclosedSale& kept)
    {
        // Works on a copy sent straight through the data source, past the page and its
        // controllers. This terminal's kept record therefore stays as it was, and the retry has to
        // discover that the ticket is closed.
        UnclosedSale other = kept;
        other.tpvId = 2;
        other.ticketCreated = true;
        runTask(PaymentRemoteDataSourceImpl(f.sim.api()).closeTicketRequest(other));
    }

    UnclosedSalesPage* openUnclosedSales()
    {
        router().push(AppRoutes::unclosedSales);
        auto* page = qobject_cast<UnclosedSalesPage*>(router().currentPage());
        if (page) {
            // QTRY_COMPARE contains a plain return, which does not compile in a function that
            // returns a pointer, so it sits in a lambda that returns nothing.
            [&] {
                QTRY_COMPARE(page->findChild<QLabel*>(QStringLiteral("unclosedSalesCount"))->text(),
                             QStringLiteral("1 venta sin cerrar"));
            }();
        }
        return page;
    }
};

} // namespace

// Lets ChargedBefore be used as a test data column. The macro specialises a Qt template, so it has
// to stay outside the unnamed namespace and ahead of addColumn and QFETCH.
Q_DECLARE_METATYPE(ChargedBefore)

class TestUnclosedSaleOnce : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whichever way the ticket of a sale left unclosed is charged, the sale
    // closes once, the drawer opens once, and the kitchen gets the order
    // once, as soon as the ticket exists.
    void aSaleLeftUnclosedSettlesOnce_data()
    {
        QTest::addColumn<ChargedBefore>("chargedBefore");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("receipts");
        QTest::addColumn<int>("keptPayments");
        // The receipt and the kept payment belong to the terminal that took the money: 1 and 1
        // when this counter charges, by retry or from the open tickets, and 0 and 0 when the other
        // terminal does.
        QTest::newRow("retried only") << ChargedBefore::notAtAll << QStringLiteral("Venta cerrada con éxito") << 1 << 1;
        QTest::newRow("charged from the open tickets")
            << ChargedBefore::fromOpenTickets << PaymentRepository::kClosedElsewhere << 1 << 1;
        QTest::newRow("closed on another terminal")
            << ChargedBefore::onAnotherTerminal << PaymentRepository::kClosedElsewhere << 0 << 0;
    }

    void aSaleLeftUnclosedSettlesOnce()
    {
        QFETCH(ChargedBefore, chargedBefore);
        QFETCH(QString, notice);
        QFETCH(int, receipts);
        QFETCH(int, keptPayments);
        Counter t;
        QVERIFY(t.screen.isListening());
        t.refuseAndLeave();
        const QList<UnclosedSale> kept = t.unclosed();
        QCOMPARE(kept.size(), 1);
        const qint64 ticketId = kept.first().ticketId;
        QCOMPARE(t.f.backOfficeTicket(ticketId).value(QStringLiteral("status")).toString(), QStringLiteral("OPEN"));
        // The ticket exists: the kitchen has the order already, nothing else
        // was printed.
        const qint64 orderNumber = t.f.backOfficeTicket(ticketId).value(QStringLiteral("folio3")).toInteger();
        QVERIFY(orderNumber > 0);
        // Kitchen output arrives asynchronously, so it is polled for; the receipt and drawer
        // counts are compared only after it has come in.
        QTRY_COMPARE(t.kitchenOrders(orderNumber), 1);
        QTRY_COMPARE(t.screen.messages().size(), 1);
        QCOMPARE(QJsonDocument::fromJson(t.screen.messages().first()).object().value(QStringLiteral("id")).toInteger(),
                 ticketId);
        QCOMPARE(t.receipts(), 0);
        QCOMPARE(t.drawerOpenings(), 0);

        if (chargedBefore == ChargedBefore::fromOpenTickets)
            t.chargeFromOpenTickets(kept.first().name);
        else if (chargedBefore == ChargedBefore::onAnotherTerminal)
            t.closeOnAnotherTerminal(kept.first());
        // Read after the optional second charge, so the refused close and that charge are left out
        // and the difference belongs to the retry alone.
        const int closesBefore = t.f.closeRequests();

        UnclosedSalesPage* page = t.openUnclosedSales();
        QVERIFY(page);
        t.click(page->findChild<QPushButton*>(QStringLiteral("retryUnclosedSale0")));
        QTRY_COMPARE(page->findChild<QLabel*>(QStringLiteral("unclosedSalesCount"))->text(),
                     QStringLiteral("0 ventas sin cerrar"));
        QTRY_COMPARE(t.banner(), notice);
        // Only a ticket that is still open is closed again: one more request for "retried only",
        // none for the other two rows.
        QCOMPARE(t.f.closeRequests(), closesBefore + (chargedBefore == ChargedBefore::notAtAll ? 1 : 0));
        QCOMPARE(t.f.backOfficeTicket(ticketId).value(QStringLiteral("status")).toString(), QStringLiteral("CLOSED"));
        QTRY_COMPARE(t.receipts(), receipts);
        QCOMPARE(t.keptPayments(), keptPayments);
        QVERIFY(t.unclosed().isEmpty());

        // Nothing more reaches the printers or the screen afterwards.
        t.clock.advance(2s);
        // The final counts wait for printing to finish its work, so that a duplicate still under
        // way would be included.
        QTRY_VERIFY(t.printing->activity().status != BlocDataStatus::loading);
        QCOMPARE(t.receipts(), receipts);
        // The drawer is expected to open once per receipt, so the same column serves both: 1, 1
        // and 0.
        QCOMPARE(t.drawerOpenings(), receipts);
        QCOMPARE(t.kitchenPrinter.jobs().size(), 1);
        QCOMPARE(t.screen.messages().size(), 1);
        QCOMPARE(t.screen.faults(), QStringList());
    }

    // Charged on another terminal while its page still shows the refusal:
    // "COMPLETAR VENTA" finds it closed and sends nothing, and the page
    // offers only the next sale.
    void aSaleChargedElsewhereWhileItsPageWaitsIsNotClosedAgain()
    {
        Counter t;
        t.refuse();
        const UnclosedSale kept = t.unclosed().first();
        t.closeOnAnotherTerminal(kept);
        // The other terminal's own close is already in this number, so an equal count later means
        // this page sent none.
        const int closesBefore = t.f.closeRequests();

        t.click(t.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        t.clock.advance(1100ms);
        QTRY_COMPARE(t.banner(), PaymentRepository::kClosedElsewhere);
        QCOMPARE(t.f.closeRequests(), closesBefore);
        QVERIFY(!t.visible<QPushButton>(QStringLiteral("completeSaleButton")));
        QVERIFY(!t.visible<QPushButton>(QStringLiteral("leaveUnclosedButton")));
        QVERIFY(t.unclosed().isEmpty());
        t.click(t.visible<QPushButton>(QStringLiteral("newSaleButton")));
        QTRY_COMPARE(t.results, QList<QVariant>{QVariant(true)});
        QTRY_VERIFY(t.printing->activity().status != BlocDataStatus::loading);
        QCOMPARE(t.receipts(), 0);
        QCOMPARE(t.drawerOpenings(), 0);
        // The single paper and message date from the refused attempt, which created the ticket;
        // finding it closed adds neither.
        QCOMPARE(t.kitchenPrinter.jobs().size(), 1);
        QCOMPARE(t.screen.messages().size(), 1);
        QVERIFY(t.unclosed().isEmpty());
    }
};

// The test class is defined in a .cpp file, so the moc output is included after it for Q_OBJECT to
// link.
QTEST_MAIN(TestUnclosedSaleOnce)
#include "test_unclosed_sale_once.moc"
