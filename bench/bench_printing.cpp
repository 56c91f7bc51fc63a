// The end of a sale while its documents print: from the moment the back
// office answers that the sale is closed to the moment "NUEVA VENTA" can be
// pressed, with a printer that prints orders and receipts (two kitchen
// documents and the receipt, three documents) and reads them slowly. The
// target is under 100 ms, whatever the printers do.

#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/payment/domain/payment_repository.h"
#include "features/cash_desk/payment/domain/usecases/close_ticket.h"
#include "features/cash_desk/payment/domain/usecases/create_and_close_ticket.h"
#include "features/cash_desk/payment/domain/usecases/keep_unclosed_sale.h"
#include "features/cash_desk/payment/presentation/bill_payment_page.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/cash_desk/payment_routes.h"
#include "features/printing/data/connection/device_printer_connection.h"
#include "features/printing/data/print_job_records.h"
#include "features/printing/data/printers_local_data_source_impl.h"
#include "features/printing/data/printers_repository_impl.h"
#include "features/printing/data/stored_print_job_journal.h"
#include "features/printing/presentation/printing_controller.h"
#include "model/box/box_adapters.h"
#include "model/records/typed_records.h"
#include "platform/escpos/printer_status.h"
#include "platform/spooler/cups_spooler.h"
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>

namespace {

// Shared by the order's only line and both printing groups of the printer, which is how one line
// gives two kitchen documents.
constexpr qint64 kCategory = 7;

// A printer on 127.0.0.1 that reads 256 bytes every 20 ms and answers the
// status request once it has read it.
class SlowPrinter : public QObject {
public:
    SlowPrinter()
    {
        // Port 0 lets the system pick a free port; port() reads the chosen one back for the
        // printing queues.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, &SlowPrinter::accept);
    }
    quint16 port() const { return m_server.serverPort(); }
    int documents() const { return m_documents; }

private:
    void accept()
    {
        // One newConnection signal can stand for several waiting connections, so the queue is
        // emptied until it returns null.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // Caps what Qt takes from the system's socket buffer. Without the cap Qt would read
            // everything on arrival and the sender would never feel a slow printer. With 256 bytes
            // each 20 ms, at most about 12,800 bytes are read per second.
            socket->setReadBufferSize(256);
            auto* reader = new QTimer(socket);
            auto received = std::make_shared<QByteArray>();
            // The bytes are gathered because a request may be split between two reads; it is
            // recognised only at the very end of what has come. Clearing them on a match keeps the
            // next tick, which may read nothing, from answering the same request again.
            connect(reader, &QTimer::timeout, socket, [socket, received] {
                received->append(socket->read(256));
                if (received->endsWith(PrinterStatus::request())) {
                    received->clear();
                    socket->write(QByteArrayLiteral("\x12\x12"));
                }
            });
            // A closed connection counts as one document, so the count holds only while each
            // document has a connection of its own. Deleting the socket also deletes its reader
            // timer, which is its child.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                ++m_documents;
                socket->deleteLater();
            });
            reader->start(20);
        }
    }

    QTcpServer m_server;
    // Grows through the whole run and is never reset; the benchmark compares it with a running
    // total of its own.
    int m_documents = 0;
};

// The back office answers at once; the benchmark's clock starts with the
// answer.
class InstantClose : public PaymentRepository {
public:
    // Also serves as the flag that the sale has closed: invalid until closed() starts it, and
    // invalidated again by the benchmark after each reading.
    QElapsedTimer answered;

    // Both ways of closing go through closed(), so the clock starts whichever one the payment page
    // uses.
    QCoro::Task<Result<Receipt>> closeTicket(SaleCloseRequest) override { co_return closed(); }
    QCoro::Task<Result<Receipt>> createAndCloseTicket(SaleCloseRequest) override { co_return closed(); }
    QCoro::Task<Result<Unit>> keepUnclosedSale(SaleCloseRequest) override { co_return Unit{}; }
    QCoro::Task<Result<QList<UnclosedSale>>> unclosedSales() override { co_return QList<UnclosedSale>{}; }
    QCoro::Task<Result<Settled>> retryUnclosedSale(QString) override
    {
        co_return Settled{Settled::How::closedHere, closed().value()};
    }
    QCoro::Task<Result<Settled>> dropUnclosedSale(QString) override { co_return Settled{}; }
    QCoro::Task<Result<Unit>> forgetSalesChargedElsewhere() override { co_return Unit{}; }

private:
    Result<Receipt> closed()
    {
        Receipt receipt;
        receipt.id = 13;
        receipt.folio = 13;
        receipt.tpvId = 1;
        receipt.name = QStringLiteral("Mesa 7");
        receipt.employee = EmployeeRef{5, QStringLiteral("Lucía Hernández")};
        receipt.closedAt = QDateTime::currentDateTimeUtc();
        // Started once the receipt is filled in, so that building it stays out of the measured
        // time.
        answered.start();
        return Result<Receipt>(receipt);
    }
};

// One printer takes both orders and receipts, so all three documents queue for the same slow
// device. The automatic receipt matters because the benchmark presses no print button.
Printer slowPrinter()
{
    Printer p;
    p.id = 1;
    p.name = QStringLiteral("Cocina y caja");
    p.paperCutMode = QStringLiteral("full");
    p.drawerAction = QStringLiteral("pin2");
    p.connectionData.address = QStringLiteral("127.0.0.1");
    p.canPrintOrders = true;
    p.canPrintReceipts = true;
    p.canPrintReceiptsAutomatic = true;
    // Groups 1 and 2 hold the same category, so the single line of tacos belongs to both.
    for (qint64 group : {1, 2})
        p.printingGroups.append(PrintingGroup{group, QStringLiteral("Grupo %1").arg(group),
                                              {Category{kCategory, QStringLiteral("Tacos"), {}}}});
    return p;
}

// One line of 1 x 90, the same 90 that the benchmark puts in the payment location.
BillInfo order()
{
    OrderItem tacos;
    tacos.id = 1;
    tacos.articleId = 1;
    tacos.name = QStringLiteral("Tacos al pastor");
    tacos.price = 90;
    tacos.quantity = 1;
    tacos.saleFor = QStringLiteral("UNIT");
    tacos.category = Category{kCategory, QStringLiteral("Tacos"), {}};
    BillInfo bill;
    bill.name = QStringLiteral("Mesa 7");
    bill.deliveryMethod = QStringLiteral("Comer aquí");
    bill.items = {tacos};
    return bill;
}

// Built on the first call, with every record type registered before a store can see the table;
// being static, it outlives the store that uses it.
BoxAdapters& adapters()
{
    static BoxAdapters table = [] {
        BoxAdapters t;
        registerTypedRecords(t);
        registerPrintJobRecords(t);
        return t;
    }();
    return table;
}

// Runs the event loop while it waits, because the window and the printer's sockets live on this
// thread and would stand still if it slept. The condition is tested before the time limit, so one
// that already holds succeeds without handling any event.
template <typename Done>
bool waitFor(Done done, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

QPushButton* visibleButton(QWidget& root, const QString& name)
{
    // Goes through all the buttons of that name, as a hidden one may come before the one on
    // screen; null when none is visible.
    for (QPushButton* button : root.findChildren<QPushButton*>(name)) {
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

void BM_SaleToNewSaleWhileThreeDocumentsPrint(benchmark::State& state)
{
    // Declared first so that it is destroyed last, after the store that keeps its files there.
    QTemporaryDir folder;
    SlowPrinter printer;
    auto store = std::make_shared<LocalStore>(folder.path(), adapters());
    // Saved before the printing controller is made, so that the printer is there whenever the list
    // is read.
    QCoro::waitFor(store->saveLocal(StoreKeys::printers, storedList<PrinterModel>({slowPrinter()})));
    PrintingController printing(
        GetStoredPrinters(
            std::make_shared<PrintersRepositoryImpl>(std::make_shared<PrintersLocalDataSourceImpl>(store))),
        std::make_shared<PrintJobQueues>(
            DevicePrinterConnection::opener(std::make_shared<CupsSpooler>(), printer.port())),
        std::make_shared<StoredPrintJobJournal>(store));

    // Shared by every controller the factory makes and by the loop below, which reads the clock
    // from this same object.
    auto backOffice = std::make_shared<InstantClose>();
    ServiceRegistry registry;
    registry.registerFactory<PaymentController>([backOffice](ServiceRegistry&) {
        return std::make_shared<PaymentController>(CloseTicket(backOffice), CreateAndCloseTicket(backOffice),
                                                   KeepUnclosedSale(backOffice), GetUnclosedSales(backOffice));
    });
    PosApp app([] { return AuthenticationStatus::authenticated; });
    app.router()->addRoute(AppRoutes::sale, [](const RouteRequest&) { return new QWidget; });
    // The hooks hold a plain pointer to the printing controller, which is declared before the app
    // and so outlives it.
    addPaymentRoutes(*app.router(), registry, [&printing] {
        PaymentPageHooks hooks;
        hooks.prefs = [] {
            AppPrefs prefs;
            prefs.restaurant.id = 1;
            prefs.restaurant.name = QStringLiteral("La Cazuela de Doña Lupe");
            prefs.tpv = Tpv{1, QStringLiteral("Caja principal"), 1, true, 7};
            return prefs;
        };
        hooks.employee = [] { return Employee{}; };
        hooks.paymentMethods = [] {
            return QList<PaymentMethod>{{1, QStringLiteral("Efectivo")}, {2, QStringLiteral("Tarjeta")}};
        };
        hooks.printing = &printing;
        return hooks;
    });
    app.resize(1280, 800);
    // Needed for the lookups below: no button counts as visible until its window is shown.
    app.show();
    app.router()->go(AppRoutes::sale);

    int printed = 0;
    for (auto _ : state) {
        app.router()->push(AppRoutes::billPaymentLocation(QStringLiteral("90"), 13), QVariant::fromValue(order()));
        auto* card = [&] {
            QPushButton* button = nullptr;
            // Looked up again on each turn, as the rows may appear only after some events; the
            // pointer stays null if time runs out.
            waitFor([&] { return (button = visibleButton(app, QStringLiteral("methodButton_2"))) != nullptr; });
            return button;
        }();
        if (!card) {
            state.SkipWithError("the payment rows never showed");
            break;
        }
        card->click();
        if (!waitFor([&] { return backOffice->answered.isValid(); })) {
            state.SkipWithError("the sale never closed");
            break;
        }
        QPushButton* newSale = nullptr;
        waitFor([&] {
            newSale = visibleButton(app, QStringLiteral("newSaleButton"));
            return newSale && newSale->isEnabled();
        });
        // Google Benchmark expects seconds: 45,000,000 ns becomes 0.045. Read before the timer is
        // invalidated, since an invalid timer gives no meaningful time.
        state.SetIterationTime(double(backOffice->answered.nsecsElapsed()) / 1e9);
        backOffice->answered.invalidate();
        newSale->click();

        // Outside the measure: the documents finish before the next sale.
        printed += 3;
        // The total expected so far is 3, 6, 9, 12 and 15 over the five sales. Waiting here keeps
        // one sale's documents from slowing the next; the limit is longer than usual because the
        // printer reads slowly.
        if (!waitFor([&] { return printer.documents() >= printed; }, std::chrono::seconds(60))) {
            state.SkipWithError("the documents never printed");
            break;
        }
    }
}

// Manual time makes the reported figure the one given to SetIterationTime, leaving out the wait
// for the printer. The fixed count keeps the library from adding sales, each with its slow
// printing, until enough measured time has built up.
BENCHMARK(BM_SaleToNewSaleWhileThreeDocumentsPrint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
