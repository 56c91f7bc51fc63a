#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "features/printing/data/printers_local_data_source_impl.h"
#include "features/printing/data/printers_repository_impl.h"
#include "features/printing/layouts/receipt_layout.h"
#include "features/printing/presentation/failed_print/failed_print_jobs_board.h"
#include "features/printing/presentation/printing_controller.h"
#include "features/printing/printing_routes.h"
#include "model/records/typed_records.h"
#include "platform/spooler/cups_spooler.h"
#include "support/loopback_printer.h"
#include "support/manual_clock.h"
#include "support/print_samples.h"
#include "support/run_task.h"
#include "support/session_store_fixture.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

Printer receiptPrinter(qint64 id, const QString& name, const QString& address)
{
    Printer p = PrintSamples::printer(PrinterPaperSize::mm80);
    p.id = id;
    p.name = name;
    p.connectionData.address = address;
    p.canPrintOrders = false;
    return p;
}

PrintReceiptEvent receiptEvent()
{
    Ticket ticket;
    ticket.id = 101;
    ticket.folio = 55;
    ticket.closedAt = PrintSamples::at(21, 0);
    return {ticket, PrintSamples::bill(), QStringLiteral("Ana López"), QStringLiteral("Caja principal"),
            {PrintSamples::cashPayment()}, PrintSamples::restaurant(), TicketType::receipt};
}

Restaurant otherRestaurant()
{
    Restaurant r = PrintSamples::restaurant();
    r.id = 2;
    r.name = QStringLiteral("Taquería El Fogón");
    return r;
}

} // namespace

// The failed-print page over two printing controllers (the
// application-wide one and a screen's own), driven as the operator would.
class TestPrintFailurePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listsTheJobsOfEveryControllerAndRetriesEach();
    void dismissAllClosesThePageAfterItsPause();
    void openedWithNothingFailedItStaysOpen();

private:
    std::unique_ptr<PrintingController> newController(const QList<Printer>& printers, SessionStoreFixture& store);
    QStringList rowTitles() const;
    QList<QPushButton*> rowButtons(const QString& name) const;
    void failBoth();

    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SessionStoreFixture> m_counterStore;
    std::unique_ptr<SessionStoreFixture> m_barStore;
    std::unique_ptr<LoopbackPrinter> m_counter;
    quint16 m_port = 0;
    std::shared_ptr<PrintJobQueues> m_queues;
    std::shared_ptr<FailedPrintJobsBoard> m_board;
    std::unique_ptr<PrintingController> m_appWide;
    std::unique_ptr<PrintingController> m_screensOwn;
    ServiceRegistry m_registry;
    Restaurant m_chosen;
    std::unique_ptr<QStackedWidget> m_window;
    AppRouter* m_router = nullptr;
};

void TestPrintFailurePage::init()
{
    m_clock = std::make_unique<ManualClock>(PrintSamples::now().toUTC());
    m_counter = std::make_unique<LoopbackPrinter>(LoopbackPrinter::Mode::refuse, QStringLiteral("127.0.0.1"));
    m_port = m_counter->port();
    m_queues = std::make_shared<PrintJobQueues>(std::make_shared<CupsSpooler>(), m_port);
    m_board = std::make_shared<FailedPrintJobsBoard>();
    m_counterStore = std::make_unique<SessionStoreFixture>();
    m_barStore = std::make_unique<SessionStoreFixture>();
    m_appWide = newController({receiptPrinter(1, QStringLiteral("Caja"), QStringLiteral("127.0.0.1"))},
                              *m_counterStore);
    m_screensOwn = newController({receiptPrinter(2, QStringLiteral("Barra"), QStringLiteral("127.0.0.2"))},
                                 *m_barStore);
    m_chosen = PrintSamples::restaurant();

    m_registry.reset();
    m_registry.registerLazySingleton<FailedPrintJobsBoard>([this](ServiceRegistry&) { return m_board; });
    m_window = std::make_unique<QStackedWidget>();
    m_router = new AppRouter(m_window.get(), [] { return AuthenticationStatus::authenticated; });
    m_router->addRoute(AppRoutes::sale, [](const RouteRequest&) { return new QWidget; });
    addPrintingRoutes(*m_router, m_registry, {.restaurant = [this] { return m_chosen; }});
    m_window->resize(800, 600);
    m_window->show();
    m_router->go(AppRoutes::sale);
}

void TestPrintFailurePage::cleanup()
{
    m_window.reset();
    m_appWide.reset();
    m_screensOwn.reset();
    m_board.reset();
    m_queues.reset();
    m_counter.reset();
    m_counterStore.reset();
    m_barStore.reset();
    m_clock.reset();
}

std::unique_ptr<PrintingController> TestPrintFailurePage::newController(const QList<Printer>& printers,
                                                                       SessionStoreFixture& store)
{
    runTask(store.store()->saveLocal(StoreKeys::printers, storedList<PrinterModel>(printers)));
    auto repository =
        std::make_shared<PrintersRepositoryImpl>(std::make_shared<PrintersLocalDataSourceImpl>(store.store()));
    auto controller = std::make_unique<PrintingController>(GetStoredPrinters(repository), m_queues);
    m_board->track(controller.get());
    return controller;
}

QStringList TestPrintFailurePage::rowTitles() const
{
    QStringList titles;
    QWidget* page = m_router->currentPage();
    for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("failedPrintRow"))) {
        if (row->isVisible())
            titles.append(row->findChild<QLabel*>(QStringLiteral("failedPrintTitle"))->text());
    }
    return titles;
}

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
    m_appWide->add(PrintRequestedEvent{receiptEvent()});
    QTRY_COMPARE(m_board->count(), 1);
    m_screensOwn->add(PrintRequestedEvent{receiptEvent()});
    QTRY_COMPARE(m_board->count(), 2);
}

void TestPrintFailurePage::listsTheJobsOfEveryControllerAndRetriesEach()
{
    failBoth();
    m_router->push(AppRoutes::printFailure);
    QCOMPARE(m_router->location(), AppRoutes::printFailure);
    QTRY_COMPARE(rowTitles(), (QStringList{QStringLiteral("Caja"), QStringLiteral("Barra")}));

    // Still off: the retried job comes back at the end, the page stays.
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    auto retries = [this] { return rowButtons(QStringLiteral("failedPrintRetry")); };
    QTest::mouseClick(retries().first(), Qt::LeftButton);
    QTRY_COMPARE(rowTitles(), (QStringList{QStringLiteral("Barra")}));
    QTRY_COMPARE(rowTitles(), (QStringList{QStringLiteral("Barra"), QStringLiteral("Caja")}));
    QCOMPARE(m_router->location(), AppRoutes::printFailure);

    // The bar printer is back: its job goes out once, for the restaurant
    // chosen at the moment of the retry.
    LoopbackPrinter bar(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.2"), m_port);
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    m_chosen = otherRestaurant();
    const PrintData barJob = m_screensOwn->state().failedJobs.first();
    QTest::mouseClick(retries().first(), Qt::LeftButton);
    QTRY_COMPARE(bar.jobs().size(), 1);
    QCOMPARE(bar.jobs().first(),
             buildReceiptTicket(std::get<TicketPrintData>(barJob), otherRestaurant(), m_clock->now()));
    QTRY_COMPARE(rowTitles(), (QStringList{QStringLiteral("Caja")}));
    QCOMPARE(m_router->location(), AppRoutes::printFailure);

    // Dropping the last one closes the page.
    const QList<QPushButton*> dismiss = rowButtons(QStringLiteral("failedPrintDismiss"));
    QCOMPARE(dismiss.size(), 1);
    QTest::mouseClick(dismiss.first(), Qt::LeftButton);
    QTRY_COMPARE(m_router->location(), AppRoutes::sale);
    QCOMPARE(m_board->count(), 0);
    QCOMPARE(bar.connections(), 1);
}

void TestPrintFailurePage::dismissAllClosesThePageAfterItsPause()
{
    failBoth();
    m_router->push(AppRoutes::printFailure);
    QWidget* page = m_router->currentPage();
    auto* dismissAll = page->findChild<QToolButton*>(QStringLiteral("printFailureDismissAll"));
    auto* progress = page->findChild<QProgressBar*>(QStringLiteral("printFailureDismissing"));
    QVERIFY(dismissAll && progress);
    QVERIFY(!progress->isVisible());

    QTest::mouseClick(dismissAll, Qt::LeftButton);
    QVERIFY(progress->isVisible());
    QCOMPARE(m_router->location(), AppRoutes::printFailure);
    m_clock->advance(PrintingController::kDismissDelay);
    QTRY_COMPARE(m_router->location(), AppRoutes::sale);
    QCOMPARE(m_board->count(), 0);
}

void TestPrintFailurePage::openedWithNothingFailedItStaysOpen()
{
    m_router->push(AppRoutes::printFailure, QStringLiteral("ignored"));
    QCOMPARE(m_router->location(), AppRoutes::printFailure);
    QVERIFY(rowTitles().isEmpty());
    // A change that leaves the list empty closes it.
    m_appWide->add(DismissFailedPrintJobsEvent{});
    m_clock->advance(PrintingController::kDismissDelay);
    QTRY_COMPARE(m_router->location(), AppRoutes::sale);
}

QTEST_MAIN(TestPrintFailurePage)
#include "test_print_failure_page.moc"
