/*
 * Drives the failed-print page by clicks, against loopback printers and a kitchen screen listener.
 * Print jobs fail through PrintingController, kitchen messages through KitchenOrderSender;
 * FailedPrintJobsBoard joins both, and the page lists them, retries or drops them and returns to
 * the sale route when a change leaves none. init() builds a fresh set of objects for each test and
 * cleanup() takes them down from the window to the clock. Rests and pauses pass when a test
 * advances the manual clock, while the QTRY checks wait in real time for sockets and events.
 */
#include "core/kitchen/kitchen_order_sender.h"
#include "core/kitchen/undelivered_kitchen_messages.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "features/kitchen/kitchen_module.h"
#include "features/printing/data/connection/device_printer_connection.h"
#include "features/printing/data/printers_local_data_source_impl.h"
#include "features/printing/data/printers_repository_impl.h"
#include "features/printing/layouts/receipt_layout.h"
#include "features/printing/presentation/failed_print/failed_print_jobs_board.h"
#include "features/printing/presentation/printing_controller.h"
#include "features/printing/printing_module.h"
#include "features/printing/printing_routes.h"
#include "model/records/typed_records.h"
#include "platform/spooler/cups_spooler.h"
#include "support/kitchen_screen_listener.h"
#include "support/loopback_printer.h"
#include "support/manual_clock.h"
#include "support/print_samples.h"
#include "support/run_task.h"
#include "support/sample_lines.h"
#include "support/session_store_fixture.h"
#include "support/shared_records.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Starts from the sample printer and switches orders off. The id, name and address passed in are
// what tell one test printer from another.
Printer receiptPrinter(qint64 id, const QString& name, const QString& address)
{
    Printer p = PrintSamples::printerAt(id, name, address);
    p.canPrintOrders = false;
    return p;
}

Printer counter()
{
    return receiptPrinter(1, QStringLiteral("Caja"), QStringLiteral("127.0.0.1"));
}

// Needs its own loopback address because every printer is reached on the same port, m_port: that
// way the bar can come back while the counter still refuses.
Printer bar()
{
    return receiptPrinter(2, QStringLiteral("Barra"), QStringLiteral("127.0.0.2"));
}

// Names no printer. The controller finds the printers in the store, so storePrinters() has to run
// before this event is added.
PrintReceiptEvent receiptEvent()
{
    Ticket ticket;
    ticket.id = 101;
    ticket.folio = 55;
    ticket.closedAt = PrintSamples::at(21, 0);
    return {ticket, PrintSamples::bill(), QStringLiteral("Ana López"), QStringLiteral("Caja principal"),
            {PrintSamples::cashPayment()}, PrintSamples::restaurant(), TicketType::receipt};
}

// The screen's group holds category 7, the category taco() is filed under. Keep the two equal, so
// that the order has a line belonging to this screen.
KitchenDevice kitchenScreen(const QString& address)
{
    PrintingGroup hot{1, QStringLiteral("Calientes"), {Category{7, QStringLiteral("Tacos"), QStringLiteral("#FF0000")}}};
    return KitchenDevice{1, QStringLiteral("Cocina caliente"), address, 1, {hot}};
}

OrderItem taco()
{
    return SampleLines::unitLine(5, QStringLiteral("Taco al pastor"), 25, 2,
                                 Category{7, QStringLiteral("Tacos"), QStringLiteral("#FF0000")});
}

// The kitchen module as the application registers it, over a real local
// store; the kitchen sender never calls the back office.
void registerKitchen(ServiceRegistry& registry, const QString& storeFolder)
{
    registerKitchenModule(registry);
    // The client is there to satisfy the module's dependencies. Its base URL refuses connections,
    // so an unexpected call would fail instead of reaching a server.
    registry.registerLazySingleton<ApiClient>([](ServiceRegistry&) {
        return std::make_shared<ApiClient>(std::make_shared<QNetworkAccessManager>(),
                                           std::make_shared<InMemoryCredentialStore>(),
                                           SimulatorFixture::refusedBaseUrl());
    });
    // The folder is captured by value: the store is built at the first get(), after this function
    // and its reference parameter are gone.
    registry.registerLazySingleton<LocalStore>(
        [storeFolder](ServiceRegistry&) { return std::make_shared<LocalStore>(storeFolder); });
}

// Writes to the store of the same registry the sender comes from, and replaces the saved list.
// Must run before an order is sent.
void storeKitchenScreens(ServiceRegistry& registry, const QList<KitchenDevice>& devices)
{
    runTask(registry.get<LocalStore>()->saveLocal(StoreKeys::kitchenDevices, storedList<KitchenDeviceModel>(devices)));
}

// Runs the sending to its end, so callers can check the undelivered messages right after it. The
// 42 comes back as "id" in the JSON the screen receives.
void sendTacoOrder(ServiceRegistry& registry)
{
    runTask(registry.get<KitchenOrderSender>()->sendOrderToKitchenDevices(
        QStringLiteral("Ana López"), QString(), 42, {taco()}, QStringLiteral("Mesa 4")));
}

// Differs from the sample restaurant in id and name, so a receipt printed for it can be told from
// one printed for the restaurant in receiptEvent().
Restaurant otherRestaurant()
{
    Restaurant r = PrintSamples::restaurant();
    r.id = 2;
    r.name = QStringLiteral("Taquería El Fogón");
    return r;
}

} // namespace

// The failed-print page over the printing controller and the kitchen
// messages that did not reach their screen, driven as the operator would.
class TestPrintFailurePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }
    void init();
    void cleanup();
    void listsTheFailedJobsAndRetriesEach();
    void dismissAllClosesThePageAfterItsPause();
    void openedWithNothingFailedItStaysOpen();
    void aControllerThatGoesTakesItsJobsWithIt();
    void undeliveredKitchenMessageWaitsUntilARetryDeliversIt();
    void printJobAndKitchenMessageAreHandledTogether_data();
    void printJobAndKitchenMessageAreHandledTogether();
    void kitchenMessagesCountWhenTheRunHasKitchenScreens();

private:
    // The printers the next document request (or retry) reads.
    void storePrinters(const QList<Printer>& printers);
    // One title for each visible row, in page order: the printer's name for a print job, the
    // screen's name for a kitchen message.
    QStringList rowTitles() const;
    // The visible buttons with this object name, in row order, so index 1 belongs to the second
    // row.
    QList<QPushButton*> rowButtons(const QString& name) const;
    void failBoth();
    QString failKitchenOrder();

    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SessionStoreFixture> m_store;
    std::unique_ptr<LoopbackPrinter> m_counter;
    // Port taken by the refusing counter printer. The print queues connect to it, and a printer
    // that a test brings back must listen on it too.
    quint16 m_port = 0;
    std::shared_ptr<PrintJobQueues> m_queues;
    std::unique_ptr<TempHome> m_kitchenHome;
    // A registry apart from m_registry: this one supplies the kitchen sender, its messages and its
    // store, the other gives the page its board.
    std::unique_ptr<ServiceRegistry> m_kitchen;
    std::shared_ptr<FailedPrintJobsBoard> m_board;
    std::unique_ptr<PrintingController> m_controller;
    // Lives as long as the test object, unlike the pointers around it, so init() has to empty it
    // before registering again.
    ServiceRegistry m_registry;
    // Read through a callback when the page needs it, so changing it while the page is open
    // affects the next retry.
    Restaurant m_chosen;
    std::unique_ptr<QStackedWidget> m_window;
    // Plain pointer that cleanup() does not clear. It is valid from one init() until the window
    // goes in cleanup().
    AppRouter* m_router = nullptr;
};

// The order follows the dependencies: the counter printer yields the port for the queues, the
// kitchen registry yields the messages for the board, and the controller needs store and queues
// before the board can follow it.
void TestPrintFailurePage::init()
{
    m_clock = std::make_unique<ManualClock>(PrintSamples::now().toUTC());
    // Refuses its jobs, yet stays in place for the whole test, which makes the counter's failures
    // certain and reserves the port.
    m_counter = std::make_unique<LoopbackPrinter>(LoopbackPrinter::Mode::refuse, QStringLiteral("127.0.0.1"));
    m_port = m_counter->port();
    m_queues =
        std::make_shared<PrintJobQueues>(DevicePrinterConnection::opener(std::make_shared<CupsSpooler>(), m_port));
    m_kitchenHome = std::make_unique<TempHome>();
    m_kitchen = std::make_unique<ServiceRegistry>();
    registerKitchen(*m_kitchen, m_kitchenHome->path());
    m_board = std::make_shared<FailedPrintJobsBoard>(m_kitchen->get<UndeliveredKitchenMessages>());
    m_store = std::make_unique<SessionStoreFixture>();
    auto repository =
        std::make_shared<PrintersRepositoryImpl>(std::make_shared<PrintersLocalDataSourceImpl>(m_store->store()));
    m_controller = std::make_unique<PrintingController>(GetStoredPrinters(repository), m_queues);
    m_board->follow(m_controller.get());
    m_chosen = PrintSamples::restaurant();

    // Forgets the board registered for the previous test; the factory below then hands out the
    // current m_board, the same object the tests inspect.
    m_registry.reset();
    m_registry.registerLazySingleton<FailedPrintJobsBoard>([this](ServiceRegistry&) { return m_board; });
    m_window = std::make_unique<QStackedWidget>();
    m_router = new AppRouter(m_window.get(), [] { return AuthenticationStatus::authenticated; });
    // An empty page is enough here: the tests only look at whether the router has come back to
    // this route.
    m_router->addRoute(AppRoutes::sale, [](const RouteRequest&) { return new QWidget; });
    addPrintingRoutes(*m_router, m_registry, {.restaurant = [this] { return m_chosen; }});
    m_window->resize(800, 600);
    // The window must be shown: a widget inside a hidden window reports isVisible() as false, and
    // rowTitles() and rowButtons() would then find nothing.
    m_window->show();
    // Puts the sale page underneath, so that a pushed failure page has somewhere to return to when
    // it closes.
    m_router->go(AppRoutes::sale);
}

// Users go before what they use: the window with its page first, then controller and board, then
// the kitchen registry, its folder, queues and store. The clock goes last because the others may
// need the time until they are gone.
void TestPrintFailurePage::cleanup()
{
    m_window.reset();
    m_controller.reset();
    m_board.reset();
    m_kitchen.reset();
    m_kitchenHome.reset();
    m_queues.reset();
    m_counter.reset();
    m_store.reset();
    m_clock.reset();
}

// Replaces the whole stored list, so a printer left out of the call is no longer configured for
// the next request or retry.
void TestPrintFailurePage::storePrinters(const QList<Printer>& printers)
{
    runTask(m_store->store()->saveLocal(StoreKeys::printers, storedList<PrinterModel>(printers)));
}

QStringList TestPrintFailurePage::rowTitles() const
{
    QStringList titles;
    QWidget* page = m_router->currentPage();
    // Hidden rows are skipped: a row may still be a child of the page without being shown to the
    // operator.
    for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("failedPrintRow"))) {
        if (!row->isVisible())
            continue;
        // A print job's row names its document and, under it, its printer.
        const auto* printer = row->findChild<QLabel*>(QStringLiteral("failedPrintPrinter"));
        // A kitchen row has no printer label, and its title is already the screen's name. One job
        // and one message thus give "Barra", "Cocina caliente".
        titles.append(printer ? printer->text() : row->findChild<QLabel*>(QStringLiteral("failedPrintTitle"))->text());
    }
    return titles;
}

// Looks the buttons up afresh on each call. Call it again after the list has changed instead of
// keeping the result, since the rows may have been replaced.
QList<QPushButton*> TestPrintFailurePage::rowButtons(const QString& name) const
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : m_router->currentPage()->findChildren<QPushButton*>(name)) {
        if (button->isVisible())
            buttons.append(button);
    }
    return buttons;
}

void TestPrintFailurePage::failBoth()
{
    // One printer at a time, so that the counter's job fails first.
    storePrinters({counter()});
    m_controller->add(PrintRequestedEvent{receiptEvent()});
    // Wait for the failure before changing the store: the request is handled asynchronously, and
    // storing the bar too early could send this job to the wrong printer.
    QTRY_COMPARE(m_board->count(), 1);
    storePrinters({bar()});
    m_controller->add(PrintRequestedEvent{receiptEvent()});
    QTRY_COMPARE(m_board->count(), 2);
    // A retry finds each job's printer as configured.
    storePrinters({counter(), bar()});
}

void TestPrintFailurePage::listsTheFailedJobsAndRetriesEach()
{
    failBoth();
    m_router->push(AppRoutes::printFailure);
    QCOMPARE(m_router->location(), AppRoutes::printFailure);
    QTRY_COMPARE(rowTitles(), (QStringList{QStringLiteral("Caja"), QStringLiteral("Barra")}));

    // Still off: the retried job comes back at the end, the page stays.
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    // A lambda rather than a stored list, because the rows change between the clicks and first()
    // must mean the row that is on top now.
    auto retries = [this] { return rowButtons(QStringLiteral("failedPrintRetry")); };
    QTest::mouseClick(retries().first(), Qt::LeftButton);
    // A job under retry leaves the list, so Barra stands alone for a while. When the counter
    // refuses again, Caja is added behind it, which makes the bar's job the first one.
    QTRY_COMPARE(rowTitles(), (QStringList{QStringLiteral("Barra")}));
    QTRY_COMPARE(rowTitles(), (QStringList{QStringLiteral("Barra"), QStringLiteral("Caja")}));
    QCOMPARE(m_router->location(), AppRoutes::printFailure);

    // The bar printer is back: its job goes out once, for the restaurant
    // chosen at the moment of the retry.
    LoopbackPrinter bar(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.2"), m_port);
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    m_chosen = otherRestaurant();
    // Copied before the click, because a job that prints is removed from failedJobs and could not
    // be used for the expected bytes.
    const PrintData barJob = m_controller->state().failedJobs.first();
    QTest::mouseClick(retries().first(), Qt::LeftButton);
    QTRY_COMPARE(bar.jobs().size(), 1);
    // The expected receipt is built from the same job, but with the other restaurant, whereas the
    // event carried the sample one. The manual clock stands still, so both receipts get the same
    // time.
    QCOMPARE(bar.jobs().first(), LoopbackPrinter::firstOnWire(buildReceiptTicket(
                                     std::get<TicketPrintData>(barJob), otherRestaurant(), m_clock->now())));
    QTRY_COMPARE(rowTitles(), (QStringList{QStringLiteral("Caja")}));
    QCOMPARE(m_router->location(), AppRoutes::printFailure);

    // Dropping the last one closes the page.
    const QList<QPushButton*> dismiss = rowButtons(QStringLiteral("failedPrintDismiss"));
    QCOMPARE(dismiss.size(), 1);
    QTest::mouseClick(dismiss.first(), Qt::LeftButton);
    QTRY_COMPARE(m_router->location(), AppRoutes::sale);
    QCOMPARE(m_board->count(), 0);
    // A single connection over the whole test: neither the counter's retry nor the dismissal sent
    // anything to the bar.
    QCOMPARE(bar.connections(), 1);
}

void TestPrintFailurePage::dismissAllClosesThePageAfterItsPause()
{
    failBoth();
    m_router->push(AppRoutes::printFailure);
    QWidget* page = m_router->currentPage();
    // The header's buttons are looked up once and kept, unlike the row buttons: they belong to the
    // page, not to a row.
    auto* dismissAll = page->findChild<QToolButton*>(QStringLiteral("printFailureDismissAll"));
    auto* progress = page->findChild<QProgressBar*>(QStringLiteral("printFailureDismissing"));
    QVERIFY(dismissAll && progress);
    QVERIFY(!progress->isVisible());

    // The click only starts the pause. The progress bar shows at once, but the page stays open
    // until the clock has moved by kDismissDelay.
    QTest::mouseClick(dismissAll, Qt::LeftButton);
    QVERIFY(progress->isVisible());
    QCOMPARE(m_router->location(), AppRoutes::printFailure);
    m_clock->advance(PrintingController::kDismissDelay);
    QTRY_COMPARE(m_router->location(), AppRoutes::sale);
    QCOMPARE(m_board->count(), 0);
}

void TestPrintFailurePage::openedWithNothingFailedItStaysOpen()
{
    // The extra argument must make no difference: the page opens as usual, with no rows.
    m_router->push(AppRoutes::printFailure, QStringLiteral("ignored"));
    QCOMPARE(m_router->location(), AppRoutes::printFailure);
    QVERIFY(rowTitles().isEmpty());
    // A change that leaves the list empty closes it.
    m_controller->add(DismissFailedPrintJobsEvent{});
    m_clock->advance(PrintingController::kDismissDelay);
    QTRY_COMPARE(m_router->location(), AppRoutes::sale);
}

void TestPrintFailurePage::aControllerThatGoesTakesItsJobsWithIt()
{
    failBoth();
    // Created after failBoth(), so it does not count the signals of the two failures.
    QSignalSpy changed(m_board.get(), &FailedPrints::changed);
    m_controller.reset();
    // Losing the controller drops both jobs in one step: the count goes from 2 to 0 with exactly
    // one signal, not one for each job.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_board->count(), 0);
    QVERIFY(m_board->items().isEmpty());
    QVERIFY(!m_board->dismissing());
    // What is left to press reaches nobody.
    m_board->retryAll(m_chosen);
    m_board->dismissAll();
    QCOMPARE(m_board->count(), 0);
}

// Stores a screen at an address where nobody listens, then sends the order, so the delivery fails.
// The address is returned so that a test can start a listener there and let a retry succeed.
QString TestPrintFailurePage::failKitchenOrder()
{
    const QString address = KitchenScreenListener::unusedAddress();
    storeKitchenScreens(*m_kitchen, {kitchenScreen(address)});
    sendTacoOrder(*m_kitchen);
    return address;
}

void TestPrintFailurePage::undeliveredKitchenMessageWaitsUntilARetryDeliversIt()
{
    QSignalSpy boardChanged(m_board.get(), &FailedPrints::changed);
    const QString address = failKitchenOrder();
    QVERIFY(!address.isEmpty());
    // What watches the count learns of it, so the page is brought up.
    QCOMPARE(m_board->count(), 1);
    // At least one signal is required, not an exact number: sending may announce more than one
    // change.
    QVERIFY(boardChanged.size() >= 1);

    m_router->push(AppRoutes::printFailure);
    QWidget* page = m_router->currentPage();
    QCOMPARE(rowTitles(), QStringList{QStringLiteral("Cocina caliente")});
    // The last part is the name given in sendTacoOrder(), so the operator can tell which table's
    // order is missing.
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("failedPrintTicket"))->text(), QStringLiteral("Comanda: Mesa 4"));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("failedPrintError"))->text(),
             QStringLiteral("La pantalla de cocina rechazó la conexión"));

    // Still unreachable: the message stays, and so does the page.
    QTest::mouseClick(rowButtons(QStringLiteral("failedPrintRetry")).first(), Qt::LeftButton);
    // A message under retry keeps its place and is only marked, whereas a print job leaves the
    // list. Waiting for the mark to clear means the second attempt has ended, and first() still
    // has a message to return.
    QTRY_VERIFY(!m_kitchen->get<UndeliveredKitchenMessages>()->messages().first().retrying);
    QCOMPARE(rowTitles(), QStringList{QStringLiteral("Cocina caliente")});
    QCOMPARE(m_router->location(), AppRoutes::printFailure);

    // The screen is back: the retry delivers the message once and the page
    // closes with nothing left.
    KitchenScreenListener screen(KitchenScreenListener::Behaviour::record, address);
    QVERIFY(screen.isListening());
    // Qt drops a click on a disabled button without a word, so the click has to wait until the row
    // accepts a retry again.
    QTRY_VERIFY(rowButtons(QStringLiteral("failedPrintRetry")).first()->isEnabled());
    QTest::mouseClick(rowButtons(QStringLiteral("failedPrintRetry")).first(), Qt::LeftButton);
    QTRY_COMPARE(screen.messages().size(), 1);
    QTRY_COMPARE(m_router->location(), AppRoutes::sale);
    QCOMPARE(m_board->count(), 0);
    // The listener started after the two failed attempts, so one connection and one message mean
    // that the last retry alone got through, without sending twice.
    QCOMPARE(screen.connections(), 1);
    QCOMPARE(QJsonDocument::fromJson(screen.messages().first()).object().value(QStringLiteral("id")).toInteger(),
             42);
}

void TestPrintFailurePage::printJobAndKitchenMessageAreHandledTogether_data()
{
    // Either the object name of a button in the page's header, or kitchenRetry and kitchenDismiss,
    // which exist only in this table and stand for the button in the kitchen row.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("devicesBack");
    // None left: the page closes.
    QTest::addColumn<QStringList>("rowsLeft");
    // What the screen and the printer receive. Both numbers are compared only when devicesBack is
    // true, since otherwise there is no listener to ask.
    QTest::addColumn<int>("delivered");
    QTest::addColumn<int>("printed");

    // The print job's row comes first.
    const QString bar = QStringLiteral("Barra");
    const QString kitchen = QStringLiteral("Cocina caliente");
    // The devices are back on purpose: with a listener ready, 0 delivered shows that dismissing
    // sends nothing.
    QTest::newRow("kitchen row dismissed") << QStringLiteral("kitchenDismiss") << true << QStringList{bar} << 0 << 0;
    // Retrying the message must leave the print job alone: one message arrives, nothing is printed
    // and Barra stays.
    QTest::newRow("kitchen row retried") << QStringLiteral("kitchenRetry") << true << QStringList{bar} << 1 << 0;
    QTest::newRow("retry all") << QStringLiteral("printFailureRetryAll") << true << QStringList{} << 1 << 1;
    // The job fails again and comes back at the end of the jobs; the message
    // that failed again keeps its place, so the page never empties.
    QTest::newRow("retry all, devices still off")
        << QStringLiteral("printFailureRetryAll") << false << QStringList{bar, kitchen} << 0 << 0;
    QTest::newRow("dismiss all") << QStringLiteral("printFailureDismissAll") << false << QStringList{} << 0 << 0;
}

void TestPrintFailurePage::printJobAndKitchenMessageAreHandledTogether()
{
    QFETCH(QString, button);
    QFETCH(bool, devicesBack);
    QFETCH(QStringList, rowsLeft);
    QFETCH(int, delivered);
    QFETCH(int, printed);

    // The print job fails first and the kitchen message second, giving a count of 1 and then 2.
    // Both are in place before the page opens.
    storePrinters({bar()});
    m_controller->add(PrintRequestedEvent{receiptEvent()});
    QTRY_COMPARE(m_board->count(), 1);
    const QString address = failKitchenOrder();
    QCOMPARE(m_board->count(), 2);
    m_router->push(AppRoutes::printFailure);
    QCOMPARE(rowTitles(), (QStringList{QStringLiteral("Barra"), QStringLiteral("Cocina caliente")}));
    QWidget* page = m_router->currentPage();
    // Two rows but one ticket label: it belongs to the kitchen message, and the print job's row
    // has none.
    QCOMPARE(page->findChildren<QLabel*>(QStringLiteral("failedPrintTicket")).size(), 1);

    // Declared outside the block so that the listeners live until the last checks; inside it they
    // would close before the click.
    std::unique_ptr<KitchenScreenListener> screen;
    std::unique_ptr<LoopbackPrinter> printer;
    if (devicesBack) {
        screen = std::make_unique<KitchenScreenListener>(KitchenScreenListener::Behaviour::record, address);
        printer = std::make_unique<LoopbackPrinter>(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.2"), m_port);
        QVERIFY(screen->isListening());
    }
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    // The row buttons share their object names, so the kitchen row is reached by position: index
    // 1, behind the print job.
    if (button == QStringLiteral("kitchenRetry"))
        QTest::mouseClick(rowButtons(QStringLiteral("failedPrintRetry")).at(1), Qt::LeftButton);
    else if (button == QStringLiteral("kitchenDismiss"))
        QTest::mouseClick(rowButtons(QStringLiteral("failedPrintDismiss")).at(1), Qt::LeftButton);
    else
        QTest::mouseClick(page->findChild<QToolButton*>(button), Qt::LeftButton);
    // Dismiss all needs this to finish its pause. The other cases go through it as well, and their
    // rows must not be affected.
    m_clock->advance(PrintingController::kDismissDelay);

    UndeliveredKitchenMessages* undelivered = m_kitchen->get<UndeliveredKitchenMessages>().get();
    if (rowsLeft.isEmpty()) {
        QTRY_COMPARE(m_router->location(), AppRoutes::sale);
    } else {
        // With the devices still off, the rows look the same before and after the retry, so this
        // check can pass too early. The next two waits let the message and the job settle, and
        // then the rows are compared again.
        QTRY_COMPARE(rowTitles(), rowsLeft);
        QTRY_VERIFY(undelivered->messages().isEmpty() || !undelivered->messages().first().retrying);
        // The cases that leave rows all have printed at 0, so exactly one failed job has to
        // remain.
        QTRY_COMPARE(m_controller->state().failedJobs.size(), printed == 0 ? 1 : 0);
        QCOMPARE(rowTitles(), rowsLeft);
        QCOMPARE(m_router->location(), AppRoutes::printFailure);
    }
    QCOMPARE(m_board->count(), rowsLeft.size());
    if (devicesBack) {
        QTRY_COMPARE(screen->messages().size(), delivered);
        // Equal numbers rule out a connection without a message: when the row is dismissed, the
        // screen must see 0 of both.
        QCOMPARE(screen->connections(), delivered);
        QTRY_COMPARE(printer->jobs().size(), printed);
    }
}

void TestPrintFailurePage::kitchenMessagesCountWhenTheRunHasKitchenScreens()
{
    // A run without kitchen screens: the board stands alone.
    ServiceRegistry printingOnly;
    // Without the kitchen module there are no undelivered messages to ask for, and the board must
    // still be built and count 0.
    registerPrintingModule(printingOnly);
    QCOMPARE(printingOnly.get<FailedPrints>()->count(), 0);

    TempHome home;
    ServiceRegistry both;
    registerPrintingModule(both);
    // Registered after the printing module, yet its messages are counted, because the board is not
    // built until the get() below.
    registerKitchen(both, home.path());
    const std::shared_ptr<FailedPrints> failed = both.get<FailedPrints>();
    QSignalSpy changed(failed.get(), &FailedPrints::changed);
    storeKitchenScreens(both, {kitchenScreen(KitchenScreenListener::unusedAddress())});
    sendTacoOrder(both);
    QCOMPARE(failed->count(), 1);
    QVERIFY(changed.size() >= 1);
    // Dropped at the kitchen side, not through the board, and no clock is advanced: the board's
    // count has to follow at once.
    both.get<UndeliveredKitchenMessages>()->dismissAll();
    QCOMPARE(failed->count(), 0);
}

// Widgets need a QApplication, which this macro creates; the guiless variant would not do here.
QTEST_MAIN(TestPrintFailurePage)
#include "test_print_failure_page.moc"
