/*
 * Drives a PrintingController with print events and checks the bytes that reach two loopback
 * printers, along with the state and notices it reports. A test stores its printer list, starts
 * the printers and the controller, adds an event, then waits for jobs and compares them with
 * documents built here from the same samples. Time is a manual clock: rests, connection limits and
 * pauses end only when a test advances it, so each advance has to follow the job or state it
 * depends on.
 */
#include "core/local_store/store_keys.h"
#include "features/printing/domain/kitchen_lines.h"
#include "features/printing/domain/printer_connection.h"
#include "features/printing/layouts/cash_flow_slip_layout.h"
#include "features/printing/layouts/drawer_command.h"
#include "features/printing/layouts/kitchen_order_layout.h"
#include "features/printing/layouts/receipt_layout.h"
#include "features/printing/presentation/printing_controller.h"
#include "model/records/typed_records.h"
#include "platform/escpos/escpos_commands.h"
#include "support/loopback_printer.h"
#include "support/manual_clock.h"
#include "support/print_samples.h"
#include "support/run_task.h"
#include "support/session_store_fixture.h"
#include "support/stored_printing.h"

#include <QSignalSpy>
#include <QTest>

// Lets the enum be a column of the bill test's data table.
Q_DECLARE_METATYPE(TicketUpdatedAfter)

namespace {

// The controller is given a single port for all network printers, so the two listeners are told
// apart by address alone.
const QString kKitchenAddress = QStringLiteral("127.0.0.1");
const QString kCounterAddress = QStringLiteral("127.0.0.2");

// Builds a group whose categories carry only their ids; their other two fields stay empty.
PrintingGroup group(qint64 id, std::initializer_list<qint64> categories)
{
    PrintingGroup g;
    g.id = id;
    g.name = QStringLiteral("Grupo %1").arg(id);
    for (qint64 category : categories)
        g.categories.append(Category{category, QString(), QString()});
    return g;
}

// Prints orders for coffee and soup (one group each) and tacos.
Printer kitchenPrinter()
{
    // The tests refer to these groups by position: index 0 is group 1 with categories 7 and 4,
    // index 1 is group 2 with category 2. Each group that has lines to print becomes a document of
    // its own, which is why an order here gives two jobs.
    Printer p = PrintSamples::printerAt(1, QStringLiteral("Cocina"), kKitchenAddress);
    p.canPrintReceipts = false;
    p.canPrintOrders = true;
    p.printingGroups = {group(1, {7, 4}), group(2, {2})};
    return p;
}

// Prints receipts, automatically or not; holds a group but prints no orders.
Printer counterPrinter(bool automatic)
{
    Printer p = PrintSamples::printer(PrinterPaperSize::mm58);
    p.id = 2;
    p.name = QStringLiteral("Caja");
    p.connectionData.address = kCounterAddress;
    // Set apart from pin 2 on purpose: the bare pulse is expected on pin 2, so a pulse that
    // followed this setting would not match.
    p.drawerAction = QStringLiteral("pin5");
    p.canPrintReceipts = true;
    p.canPrintReceiptsAutomatic = automatic;
    p.canPrintOrders = false;
    // The same group as the kitchen printer's first one. Choosing printers by group alone would
    // send orders here, so the tests also show that canPrintOrders decides.
    p.printingGroups = {group(1, {7, 4})};
    return p;
}

// The employee here is not the one named in the bill, sale and receipt events. Kitchen documents
// are expected with the ticket's employee and receipts with the event's, so mixing them up changes
// the bytes.
Ticket ticket()
{
    Ticket t;
    t.id = 101;
    t.folio = 55;
    t.name = QStringLiteral("Mesa 4");
    t.deliveryMethod = QStringLiteral("Comer aquí");
    t.employee = EmployeeRef{5, QStringLiteral("Lucía Hernández")};
    t.folio3 = 17;
    t.closedAt = PrintSamples::at(21, 0);
    return t;
}

// The latte was sent already; everything else is new.
QList<OrderItem> lines()
{
    // The first line is marked on a local list, so other callers of orderLines() still get it
    // unmarked.
    QList<OrderItem> all = PrintSamples::orderLines();
    all[0].isReadOnly = true;
    return all;
}

// Builds the job the controller is expected to make for one group of a printer. groupIndex is a
// position in printingGroups, not a group id, and must be in range. With allLines false the lines
// already sent are left out; with true they are printed again.
KitchenOrderPrintData kitchenJob(const Printer& printer, qint64 groupIndex, const QList<OrderItem>& items,
                                 bool allLines, const QString& tpvName = QStringLiteral("Caja principal"))
{
    KitchenOrderPrintData job;
    job.printer = printer;
    job.printType = PrintDataType::order;
    job.employeeName = ticket().employee.name;
    job.tpvName = tpvName;
    job.ticketId = ticket().id;
    job.ticketName = ticket().name;
    job.deliveryMethod = ticket().deliveryMethod;
    job.orderNumber = ticket().folio3;
    job.orderItems = KitchenLines::forGroup(printer.printingGroups[groupIndex], items, allLines);
    return job;
}

// The receipt counterpart of kitchenJob. Its values mirror those in receiptEvent() and in the sale
// test's event, so a change to one side has to be made on the other too.
TicketPrintData receiptJob(const Printer& printer, TicketType type)
{
    TicketPrintData job;
    job.printer = printer;
    job.printType = PrintDataType::payment;
    job.employeeName = QStringLiteral("Ana López");
    job.tpvName = QStringLiteral("Caja principal");
    job.ticketId = ticket().id;
    job.folio = ticket().folio;
    job.billInfo = PrintSamples::bill();
    job.subBills = {PrintSamples::cashPayment(), PrintSamples::cardPayment()};
    job.ticketType = type;
    job.closedAt = ticket().closedAt;
    return job;
}

// Yields the same job as receiptJob() with TicketType::receipt, which lets the retry test compare
// the failed job as a whole.
PrintReceiptEvent receiptEvent()
{
    return {ticket(),
            PrintSamples::bill(),
            QStringLiteral("Ana López"),
            QStringLiteral("Caja principal"),
            {PrintSamples::cashPayment(), PrintSamples::cardPayment()},
            PrintSamples::restaurant(),
            TicketType::receipt};
}

// Document events travel inside a PrintRequestedEvent. Opening the drawer, retrying and dismissing
// are added to the controller directly.
PrintRequestedEvent requested(PrintDocumentEvent event)
{
    return PrintRequestedEvent{std::move(event)};
}

} // namespace

class TestPrintingController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void kitchenOrderGoesToTheOrderPrinterPerGroup();
    void saleOpensTheDrawerThroughTheReceiptOrAPulse_data();
    void saleOpensTheDrawerThroughTheReceiptOrAPulse();
    void drawerPulseGoesToTheFirstPrinterThatTakesIt_data();
    void drawerPulseGoesToTheFirstPrinterThatTakesIt();
    void billPrintsTheKitchenLinesOnce_data();
    void billPrintsTheKitchenLinesOnce();
    void unreachablePrinterFailsTheJobAndARetryDeliversItOnce_data();
    void unreachablePrinterFailsTheJobAndARetryDeliversItOnce();
    void twoEventsAtOnceReachTheirOwnPrinters();
    void noticesAreSignalledOncePerEvent_data();
    void noticesAreSignalledOncePerEvent();
    void unreadablePrintersFailTheRequest();
    void dismissDropsTheListedJobsAfterItsPause();

private:
    void storePrinters(const QList<Printer>& printers);
    void startPrinters(LoopbackPrinter::Mode counterMode = LoopbackPrinter::Mode::record);

    // Declared in the order they are needed, so that destruction, which runs in reverse, would
    // also take the controller first and the clock last.
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SessionStoreFixture> m_store;
    std::unique_ptr<LoopbackPrinter> m_kitchen;
    std::unique_ptr<LoopbackPrinter> m_counter;
    std::unique_ptr<PrintingController> m_controller;
};

// Runs before every data row as well as every plain test, so no row sees the jobs or state of
// another. Printers and controller are left to startPrinters(), since their mode depends on the
// test.
void TestPrintingController::init()
{
    // The clock starts at the samples' own time and is set up before the store and the controller,
    // neither of which is handed it.
    m_clock = std::make_unique<ManualClock>(PrintSamples::now().toUTC());
    m_store = std::make_unique<SessionStoreFixture>();
}

void TestPrintingController::cleanup()
{
    // The controller goes first, while the printers and the store it works with still exist; the
    // clock goes last.
    m_controller.reset();
    m_kitchen.reset();
    m_counter.reset();
    m_store.reset();
    m_clock.reset();
}

void TestPrintingController::storePrinters(const QList<Printer>& printers)
{
    // Saved under the key the controller reads its printers from. Tests that need a stored list
    // call this before they add an event; the order of the list matters, as the drawer pulse tries
    // its printers in turn.
    runTask(m_store->store()->saveLocal(StoreKeys::printers, storedList<PrinterModel>(printers)));
}

void TestPrintingController::startPrinters(LoopbackPrinter::Mode counterMode)
{
    // The order matters: the kitchen listener settles the port, the counter then listens on that
    // same port at its own address, and the controller is told the port last. Only the counter can
    // be made to refuse or stall.
    m_kitchen = std::make_unique<LoopbackPrinter>(LoopbackPrinter::Mode::record, kKitchenAddress);
    m_counter = std::make_unique<LoopbackPrinter>(counterMode, kCounterAddress, m_kitchen->port());
    m_controller = storedPrinting(m_store->store(), m_kitchen->port());
}

void TestPrintingController::kitchenOrderGoesToTheOrderPrinterPerGroup()
{
    // The counter printer stands first and prints receipts automatically, yet neither may draw the
    // order to it.
    storePrinters({counterPrinter(true), kitchenPrinter()});
    startPrinters();

    m_controller->add(requested(PrintKitchenOrderEvent{ticket(), lines(), QStringLiteral("Caja principal")}));

    // Coffee and soup on one document (the sent latte left out), tacos on
    // the other; the printers rest between the two.
    QTRY_COMPARE(m_kitchen->jobs().size(), 1);
    // The second document is held back until the printer's rest is over, and the manual clock
    // never ends it by itself. Advancing before the first job has arrived could start the rest
    // after the advance, and the wait below would time out.
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    QTRY_COMPARE(m_kitchen->jobs().size(), 2);
    // The expected documents are built with the time after the advance, so the comparison relies
    // on the rest not changing the time as the layout prints it.
    const QDateTime now = m_clock->now();
    // firstOnWire() includes the status question a printer gets before its first document in a
    // run. By the second document it has answered, so onWire() leaves that question out.
    QCOMPARE(m_kitchen->jobs()[0], LoopbackPrinter::firstOnWire(buildKitchenOrderTicket(kitchenJob(kitchenPrinter(), 0, lines(), false), now)));
    QCOMPARE(m_kitchen->jobs()[1], LoopbackPrinter::onWire(buildKitchenOrderTicket(kitchenJob(kitchenPrinter(), 1, lines(), false), now)));
    // Checks the sample itself: both sides above could agree while still holding the sent latte,
    // so its absence is confirmed separately.
    QVERIFY(!kitchenJob(kitchenPrinter(), 0, lines(), false).orderItems.contains(lines()[0]));
    QTRY_COMPARE(m_controller->state().status, BlocDataStatus::success);
    QCOMPARE(m_controller->state().currentPrinter, Printer::blank());
    QCOMPARE(m_controller->state().message, PrintingController::kPrintingOrder);
    // Counting connections is stricter than counting jobs: the counter must not even have been
    // contacted.
    QCOMPARE(m_counter->connections(), 0);
    QVERIFY(m_controller->state().failedJobs.isEmpty());
}

void TestPrintingController::saleOpensTheDrawerThroughTheReceiptOrAPulse_data()
{
    QTest::addColumn<bool>("automaticReceipts");
    QTest::newRow("automatic receipt printer: the receipt opens it") << true;
    QTest::newRow("none: a bare pulse to the first printer, before its documents") << false;
}

void TestPrintingController::saleOpensTheDrawerThroughTheReceiptOrAPulse()
{
    QFETCH(bool, automaticReceipts);
    storePrinters({kitchenPrinter(), counterPrinter(automaticReceipts)});
    startPrinters();

    m_controller->add(requested(PrintSaleEvent{ticket(),
                                               PrintSamples::bill(),
                                               QStringLiteral("Ana López"),
                                               QStringLiteral("Caja principal"),
                                               {PrintSamples::cashPayment(), PrintSamples::cardPayment()},
                                               PrintSamples::restaurant()}));

    // Without an automatic receipt the kitchen printer, first in the list,
    // takes the pulse; each later document waits for its printer's rest,
    // and the handler with it.
    const int kitchenJobs = automaticReceipts ? 2 : 3;
    // Waits for each job but the last and ends the rest after it. With 2 jobs it runs once; with 3
    // it runs twice, first after the pulse and then after the first document.
    for (int taken = 1; taken < kitchenJobs; ++taken) {
        QTRY_COMPARE(m_kitchen->jobs().size(), taken);
        m_clock->advance(PrintJobQueues::kRestAfterJob);
    }
    QTRY_COMPARE(m_kitchen->jobs().size(), kitchenJobs);
    const QDateTime now = m_clock->now();
    // Keeps the last two jobs, the kitchen documents: from index 0 when there are 2 jobs, from
    // index 1 when the pulse came before them.
    const QList<QByteArray> documents = m_kitchen->jobs().mid(kitchenJobs - 2);
    if (automaticReceipts) {
        // The receipt is confirmed by the printer and ends with its pulse.
        QTRY_COMPARE(m_counter->jobs().size(), 1);
        QCOMPARE(m_counter->jobs().first(),
                 LoopbackPrinter::firstOnWire(buildReceiptTicket(receiptJob(counterPrinter(true), TicketType::sale),
                                                                 PrintSamples::restaurant(), now)));
    } else {
        // Exactly its five bytes on the wire, nothing asked before or after
        // them, and on pin 2 whatever the printers' own pin.
        QCOMPARE(m_kitchen->jobs().first(), buildOpenDrawerCommand({kitchenPrinter(), counterPrinter(false)}));
        QCOMPARE(m_kitchen->jobs().first(), EscPosCommands::drawerPulse(CashDrawerPin::pin2));
    }
    // Still firstOnWire() when a pulse came first: a pulse asks the printer nothing, so the
    // printer has yet to answer in this run.
    QCOMPARE(documents[0], LoopbackPrinter::firstOnWire(buildKitchenOrderTicket(
                               kitchenJob(kitchenPrinter(), 0, PrintSamples::bill().items, false), now)));
    QTRY_COMPARE(m_controller->state().status, BlocDataStatus::success);
    // Ends the last rest and gives the event loop time, so that a surplus job would show up in the
    // counts below. Without an automatic receipt printer the sale prints no receipt at all.
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    QTest::qWait(50);
    QCOMPARE(m_counter->jobs().size(), automaticReceipts ? 1 : 0);
    QCOMPARE(m_kitchen->jobs().size(), kitchenJobs);
}

void TestPrintingController::drawerPulseGoesToTheFirstPrinterThatTakesIt_data()
{
    QTest::addColumn<bool>("counterFirst");
    QTest::addColumn<bool>("counterPrintsReceipts");
    QTest::addColumn<LoopbackPrinter::Mode>("counterMode");
    // Which of the two printers must get the pulse; the other must get no job.
    QTest::addColumn<bool>("counterPulsed");
    // A till whose drawer hangs on an order printer.
    QTest::newRow("only order printers: the first of the list")
        << false << false << LoopbackPrinter::Mode::record << false;
    // The refusal must not end the attempt: the counter is tried first, and the kitchen printer
    // after it takes the pulse.
    QTest::newRow("only order printers, the first refused: the next")
        << true << false << LoopbackPrinter::Mode::refuse << false;
    QTest::newRow("a receipt printer first: it takes it")
        << true << true << LoopbackPrinter::Mode::record << true;
}

void TestPrintingController::drawerPulseGoesToTheFirstPrinterThatTakesIt()
{
    QFETCH(bool, counterFirst);
    QFETCH(bool, counterPrintsReceipts);
    QFETCH(LoopbackPrinter::Mode, counterMode);
    QFETCH(bool, counterPulsed);
    Printer counter = counterPrinter(false);
    // The counter is made either a receipt printer or an order printer, never both, so each row
    // tests one role.
    counter.canPrintReceipts = counterPrintsReceipts;
    counter.canPrintOrders = !counterPrintsReceipts;
    const QList<Printer> printers =
        counterFirst ? QList<Printer>{counter, kitchenPrinter()} : QList<Printer>{kitchenPrinter(), counter};
    // Nothing is stored here because the event carries its own printer list.
    startPrinters(counterMode);

    m_controller->add(OpenCashDrawerEvent{printers});

    LoopbackPrinter& pulsed = counterPulsed ? *m_counter : *m_kitchen;
    LoopbackPrinter& spared = counterPulsed ? *m_kitchen : *m_counter;
    QTRY_COMPARE(pulsed.jobs().size(), 1);
    QCOMPARE(pulsed.jobs().first(), EscPosCommands::drawerPulse(CashDrawerPin::pin2));
    // Past the rest, a second pulse or one to the other printer would have had its chance to
    // arrive.
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    QTest::qWait(50);
    QCOMPARE(pulsed.jobs().size(), 1);
    QCOMPARE(spared.jobs().size(), 0);
    // Not a document: nothing to report, nothing listed.
    QCOMPARE(m_controller->state(), PrintingState{});
}

void TestPrintingController::billPrintsTheKitchenLinesOnce_data()
{
    // allLines is what the kitchen documents must hold, and counterJobs how many bills the counter
    // must print. The number of kitchen documents is two in each row.
    QTest::addColumn<TicketUpdatedAfter>("after");
    QTest::addColumn<bool>("allLines");
    QTest::addColumn<int>("counterJobs");

    QTest::newRow("save: only the new lines") << TicketUpdatedAfter::saveChanges << false << 0;
    QTest::newRow("reprint order: every line, once") << TicketUpdatedAfter::reprintOrder << true << 0;
    QTest::newRow("reprint bill: the bill and the new lines") << TicketUpdatedAfter::reprintBill << false << 1;
}

void TestPrintingController::billPrintsTheKitchenLinesOnce()
{
    QFETCH(TicketUpdatedAfter, after);
    QFETCH(bool, allLines);
    QFETCH(int, counterJobs);
    storePrinters({kitchenPrinter(), counterPrinter(false)});
    startPrinters();

    BillInfo bill = PrintSamples::bill();
    // The bill's items include the sent latte, so the rows differ in their bytes: left out when
    // only new lines print, back in the first document when the order is reprinted.
    bill.items = lines();
    m_controller->add(requested(PrintBillEvent{ticket(), bill, QStringLiteral("Ana López"),
                                               QStringLiteral("Caja principal"), PrintSamples::restaurant(),
                                               after}));

    QTRY_COMPARE(m_kitchen->jobs().size(), 1);
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    QTRY_COMPARE(m_kitchen->jobs().size(), 2);
    const QDateTime now = m_clock->now();
    QCOMPARE(m_kitchen->jobs()[0], LoopbackPrinter::firstOnWire(buildKitchenOrderTicket(kitchenJob(kitchenPrinter(), 0, lines(), allLines), now)));
    QCOMPARE(m_kitchen->jobs()[1], LoopbackPrinter::onWire(buildKitchenOrderTicket(kitchenJob(kitchenPrinter(), 1, lines(), allLines), now)));
    QTRY_COMPARE(m_controller->state().status, BlocDataStatus::success);
    // A reprint could send the new lines and then every line. Ending the rest would let such a
    // third document through, so the count must still be 2.
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    QTest::qWait(50);
    QCOMPARE(m_kitchen->jobs().size(), 2);
    QCOMPARE(m_counter->jobs().size(), counterJobs);
}

void TestPrintingController::unreachablePrinterFailsTheJobAndARetryDeliversItOnce_data()
{
    QTest::addColumn<LoopbackPrinter::Mode>("mode");
    QTest::newRow("refused") << LoopbackPrinter::Mode::refuse;
    QTest::newRow("stalled") << LoopbackPrinter::Mode::stall;
}

void TestPrintingController::unreachablePrinterFailsTheJobAndARetryDeliversItOnce()
{
    QFETCH(LoopbackPrinter::Mode, mode);
    // Automatic receipts are off, yet a receipt that is asked for still goes to this printer.
    storePrinters({counterPrinter(false)});
    startPrinters(mode);

    m_controller->add(requested(receiptEvent()));
    // A refused connection fails by itself, but a stalled one stays open until the connect limit.
    // The wait shows that the job is still loading and not yet listed as failed before the clock
    // reaches it.
    if (mode == LoopbackPrinter::Mode::stall) {
        QTRY_COMPARE(m_controller->state().status, BlocDataStatus::loading);
        QTest::qWait(50);
        QVERIFY(m_controller->state().failedJobs.isEmpty());
        m_clock->advance(PrinterConnection::kConnectLimit);
    }
    QTRY_COMPARE(m_controller->state().failedJobs.size(), 1);
    const TicketPrintData expectedJob = receiptJob(counterPrinter(false), TicketType::receipt);
    // The failed job keeps everything needed to print it again, so the retry below takes it
    // straight from the state.
    QCOMPARE(m_controller->state().failedJobs.first(), PrintData(expectedJob));
    QCOMPARE(m_controller->state().errorMessage, QStringLiteral("No se pudo conectar con la impresora"));
    QTRY_COMPARE(m_controller->state().status, BlocDataStatus::success); // the printer was finished after
    QCOMPARE(m_controller->activity().failedJobCount, 1);

    // The printer is back; the retry sends the same document once.
    const quint16 port = m_counter->port();
    // The old listener has to let go of the address and port before the new one can take them. The
    // port is read beforehand, and must stay the same because the controller knows no other.
    m_counter.reset();
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    LoopbackPrinter back(LoopbackPrinter::Mode::record, kCounterAddress, port);
    m_controller->add(RetryPrintJobEvent{m_controller->state().failedJobs.first(), PrintSamples::restaurant()});
    // Checked without waiting: adding the retry takes the job off the list at once, before the
    // document is delivered.
    QVERIFY(m_controller->state().failedJobs.isEmpty());
    QTRY_COMPARE(back.jobs().size(), 1);
    // The failed attempt brought no answer from the printer, so it still counts as new and is
    // asked before the document.
    QCOMPARE(back.jobs().first(),
             LoopbackPrinter::firstOnWire(buildReceiptTicket(expectedJob, PrintSamples::restaurant(), m_clock->now())));
    QTRY_COMPARE(m_controller->state().status, BlocDataStatus::success);
    QVERIFY(m_controller->state().failedJobs.isEmpty());
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    QTest::qWait(50);
    // One connection in total, so the retry neither sent the document twice nor tried again after
    // the rest.
    QCOMPARE(back.connections(), 1);
}

void TestPrintingController::twoEventsAtOnceReachTheirOwnPrinters()
{
    storePrinters({kitchenPrinter(), counterPrinter(false)});
    startPrinters();

    m_controller->add(requested(PrintKitchenOrderEvent{ticket(), lines(), QStringLiteral("Caja principal")}));
    m_controller->add(requested(PrintCashFlowEvent{PrintSamples::deposit(), QStringLiteral("Ana López"),
                                                   QStringLiteral("Caja principal")}));

    // Both first jobs arrive before the clock moves, so neither event waits for the other's
    // printer. Only the kitchen's second document needs the advance below.
    QTRY_COMPARE(m_counter->jobs().size(), 1);
    QTRY_COMPARE(m_kitchen->jobs().size(), 1);
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    QTRY_COMPARE(m_kitchen->jobs().size(), 2);
    const QDateTime now = m_clock->now();
    QCOMPARE(m_counter->jobs().first(),
             LoopbackPrinter::firstOnWire(buildCashFlowTicket(PrintSamples::deposit(), QStringLiteral("Ana López"),
                                                              counterPrinter(false), QStringLiteral("Caja principal"),
                                                              now)));
    QCOMPARE(m_kitchen->jobs()[0], LoopbackPrinter::firstOnWire(buildKitchenOrderTicket(kitchenJob(kitchenPrinter(), 0, lines(), false), now)));
    QCOMPARE(m_kitchen->jobs()[1], LoopbackPrinter::onWire(buildKitchenOrderTicket(kitchenJob(kitchenPrinter(), 1, lines(), false), now)));
}

void TestPrintingController::noticesAreSignalledOncePerEvent_data()
{
    QTest::addColumn<bool>("anyPrinter");
    QTest::addColumn<QString>("notice");
    // An empty list and a list without an order printer give different notices; the second row
    // stores a receipt printer only.
    QTest::newRow("no printers") << false << PrintingController::kNoPrinters;
    QTest::newRow("no order printer") << true << PrintingController::kNoOrderPrinters;
}

void TestPrintingController::noticesAreSignalledOncePerEvent()
{
    QFETCH(bool, anyPrinter);
    QFETCH(QString, notice);
    storePrinters(anyPrinter ? QList<Printer>{counterPrinter(true)} : QList<Printer>{});
    startPrinters();
    // The spy has to be connected before the event is added, or it could miss the notice.
    QSignalSpy notices(m_controller.get(), &PrintRequests::noticed);

    m_controller->add(requested(PrintKitchenOrderEvent{ticket(), lines(), QStringLiteral("Caja principal")}));
    QTRY_COMPARE(notices.size(), 1);
    QCOMPARE(notices.first().first().toString(), notice);
    // Having nowhere to print is reported as a notice with status success, not as a failure.
    QCOMPARE(m_controller->activity().status, BlocDataStatus::success);
    QCOMPARE(m_controller->activity().message, notice);

    // A later, unrelated state keeps the text but brings no new notice.
    m_controller->add(requested(receiptEvent()));
    // The status may still be the first event's success, so with a printer the wait also requires
    // the receipt to have arrived.
    QTRY_VERIFY(m_controller->state().status == BlocDataStatus::success && (!anyPrinter || m_counter->jobs().size() == 1));
    // With a printer the receipt prints and the count stays at 1. Without one the receipt request
    // brings its own notice, making 2.
    QCOMPARE(notices.size(), anyPrinter ? 1 : 2);
}

void TestPrintingController::unreadablePrintersFailTheRequest()
{
    // A list that was never stored is not an empty one: an empty list ends in success with a
    // notice, a missing one in failure.
    startPrinters(); // nothing stored under "printers"
    m_controller->add(requested(receiptEvent()));
    QTRY_COMPARE(m_controller->state().status, BlocDataStatus::failure);
    // The failure carries no text of its own, and no printer is contacted.
    QCOMPARE(m_controller->state().errorMessage, QString());
    QCOMPARE(m_counter->connections(), 0);
}

void TestPrintingController::dismissDropsTheListedJobsAfterItsPause()
{
    storePrinters({counterPrinter(false)});
    startPrinters(LoopbackPrinter::Mode::refuse);
    m_controller->add(requested(receiptEvent()));
    QTRY_COMPARE(m_controller->state().failedJobs.size(), 1);

    m_controller->add(DismissFailedPrintJobsEvent{});
    // Dismissing has two steps. The flag is set as soon as the event is added, while the jobs stay
    // listed until the delay has passed on the clock.
    QVERIFY(m_controller->state().dismissing);
    QCOMPARE(m_controller->state().failedJobs.size(), 1);
    m_clock->advance(PrintingController::kDismissDelay);
    QTRY_VERIFY(!m_controller->state().dismissing);
    QVERIFY(m_controller->state().failedJobs.isEmpty());
    // Dropping the jobs also returns the status to initial, where a finished print leaves it at
    // success.
    QCOMPARE(m_controller->state().status, BlocDataStatus::initial);
}

// The waits need a running event loop but no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestPrintingController)
#include "test_printing_controller.moc"
