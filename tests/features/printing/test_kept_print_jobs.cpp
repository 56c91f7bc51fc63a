/*
 * Runs the printing controller, its job journal and the local store against a loopback printer
 * that can refuse, stall or run out of paper. A requested job is in flight in the journal until it
 * prints or fails; a failed one shows in the controller's state and in the stored list until a
 * retry succeeds. Time limits pass when a test advances the manual clock, while short real waits
 * let the sockets work. Printers must be stored before a job is requested, and the journal flushed
 * before the store is read or copied. Copying the store file to a new folder plays a restart.
 */
#include "core/local_store/store_keys.h"
#include "features/printing/data/print_job_records.h"
#include "features/printing/data/stored_print_job_journal.h"
#include "features/printing/domain/print_job_names.h"
#include "features/printing/domain/printer_connection.h"
#include "features/printing/domain/ticket_bytes.h"
#include "features/printing/presentation/failed_print/failed_print_jobs_board.h"
#include "features/printing/presentation/printing_controller.h"
#include "model/box/box_adapters.h"
#include "model/records/typed_records.h"
#include "support/loopback_printer.h"
#include "support/manual_clock.h"
#include "support/print_samples.h"
#include "support/run_task.h"
#include "support/stored_printing.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Lets the printer's mode be a column type in the test data.
Q_DECLARE_METATYPE(LoopbackPrinter::Mode)

namespace {

// Two loopback addresses let two printers share one port, which is needed because a Run takes a
// single port for all its printers.
const QString kCounter = QStringLiteral("127.0.0.6");
const QString kMoved = QStringLiteral("127.0.0.7");

// Calls differ in the address alone, so storing counter(kMoved) after counter(kCounter) stands for
// the same printer at a new address.
Printer counter(const QString& address)
{
    Printer p = PrintSamples::printerAt(2, QStringLiteral("Impresora caja"), address);
    p.canPrintOrders = false;
    // Without the logo, a one-line receipt fits a jammed printer's buffer.
    p.canPrintGraphics = false;
    return p;
}

// A receipt of `lines` order lines: one line is a few hundred bytes, a few
// hundred lines are tens of kilobytes.
PrintReceiptEvent receipt(int lines)
{
    // The sample's own items go first, so that the size of the document follows from `lines`.
    BillInfo bill = PrintSamples::bill();
    bill.items.clear();
    for (int i = 0; i < lines; ++i)
        bill.items.append(PrintSamples::tacosWithComment());
    // The ticket's values are fixed: two calls with the same `lines` give equal receipts, which
    // the "same receipt twice" row relies on.
    Ticket ticket;
    ticket.id = 13;
    ticket.folio = 13;
    ticket.name = QStringLiteral("Mesa 7");
    ticket.closedAt = PrintSamples::at(21, 0);
    return {ticket, bill, QStringLiteral("Ana López"), QStringLiteral("Caja principal"),
            {PrintSamples::cashPayment()}, PrintSamples::restaurant(), TicketType::receipt};
}

// One table serves the stores of all runs. It is filled once, on first use, with the typed records
// and the print job records, and being static it outlives the stores that use it.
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

// One run of the program's printing over a store folder: its store, the
// journal and the controller.
struct Run {
    // The order of the members matters: the journal is built from the store, and the controller
    // from both. They are destroyed in reverse, so the controller goes first.
    std::shared_ptr<LocalStore> store;
    std::shared_ptr<PrintJobJournal> journal;
    std::unique_ptr<PrintingController> controller;

    Run(const QString& folder, quint16 port)
        : store(std::make_shared<LocalStore>(folder, adapters()))
        , journal(std::make_shared<StoredPrintJobJournal>(store))
    {
        controller = storedPrinting(store, port, journal);
    }

    // Replaces the whole stored list. A test that stores another printer has thereby deleted the
    // earlier one.
    void storePrinters(const QList<Printer>& printers)
    {
        runTask(store->saveLocal(StoreKeys::printers, storedList<PrinterModel>(printers)));
    }

    // Every change is on disk.
    void flush()
    {
        // The future is taken once and then polled, which keeps the event loop running while the
        // writes finish.
        const QFuture<void> written = journal->flushed();
        QTRY_VERIFY(written.isFinished());
    }

    // A list that is absent or cannot be read counts as empty. Call flush() first, or the result
    // may lag behind the journal.
    QList<KeptPrintJob> kept()
    {
        return storedEntities<KeptPrintJobModel>(runTask(store->loadLocal(StoredPrintJobJournal::kKey)))
            .value_or(QList<KeptPrintJob>{});
    }

    const PrintingState& state() const { return controller->state(); }
};

// The store file as it is on disk now, in a folder of its own: what the
// next start of the program finds.
void copyStore(const QString& from, const QString& to)
{
    // The store's file name is the box name in lower case with ".box" after it.
    const QString file = LocalStore::kBoxName.toLower() + QStringLiteral(".box");
    // QFile::copy does not overwrite, so the target folder must not hold a store yet; the tests
    // use a new TempHome for each copy. A copy also lets the next run open its own file while the
    // earlier run is still alive.
    QVERIFY(QFile::copy(QDir(from).filePath(file), QDir(to).filePath(file)));
}

} // namespace

// Print jobs that do not get printed are never lost: they are listed and
// kept in the local store until a retry prints them or they are dismissed,
// across restarts too.
class TestKeptPrintJobs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row too, so a row starts at the sample time whatever the
    // row before it advanced.
    void init() { m_clock = std::make_unique<ManualClock>(PrintSamples::now().toUTC()); }
    void cleanup() { m_clock.reset(); }

    void eachLostJobIsListedKeptAndRetriedOnce_data();
    void eachLostJobIsListedKeptAndRetriedOnce();
    void aRestartListsTheFailedJobsAgain();
    void retryAllAfterARestartPrintsEachKeptJobOnce_data();
    void retryAllAfterARestartPrintsEachKeptJobOnce();
    void aJobInFlightAtExitIsListedOnTheNextStart();
    void aRetryGoesToThePrintersCurrentAddress();
    void aRetryForADeletedPrinterFailsWithAMessage();
    void rowsNameTheDocumentAndItsTicket();
    void everyKindOfJobReadsBackAsItWasKept();

private:
    std::unique_ptr<ManualClock> m_clock;
};

void TestKeptPrintJobs::eachLostJobIsListedKeptAndRetriedOnce_data()
{
    QTest::addColumn<LoopbackPrinter::Mode>("mode");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("error");
    // Whether the printer got some of the document all the same.
    QTest::addColumn<bool>("mayHavePrinted");
    // The printer is silent when asked first: the question's limit passes.
    QTest::addColumn<bool>("silentFirst");
    // What ends the document then, on the program's clock: the send limit
    // (the bytes are not all taken), the settle limit (no answer after
    // them) or nothing.
    QTest::addColumn<int>("limit");

    // The test turns these counts back into milliseconds, so both limits have to be in that unit.
    // A row with 0 needs no limit to pass: the printer's own behaviour ends the job.
    const int send = int(PrinterConnection::kSendLimit.count());
    const int settle = int(PrinterConnection::kSettleLimit.count());
    // The connection itself fails, so no byte can have reached the paper.
    QTest::newRow("printer down") << LoopbackPrinter::Mode::refuse << 1 << PrintErrors::unreachable << false << false
                                  << 0;
    // 150 lines are more than the printer's buffer takes, so some of the bytes stay unsent until
    // the send limit ends the job. The same receipt with one line fits whole, and the job then
    // waits for an answer until the settle limit.
    QTest::newRow("accepts and never reads") << LoopbackPrinter::Mode::neverRead << 150 << PrintErrors::notTaken
                                             << true << true << send;
    // A jammed printer whose buffer takes the whole receipt.
    QTest::newRow("accepts and never reads, a short receipt")
        << LoopbackPrinter::Mode::neverRead << 1 << PrintErrors::unconfirmed << true << true << settle;
    QTest::newRow("reads 1 KB and stops") << LoopbackPrinter::Mode::readThenStall << 150 << PrintErrors::notTaken
                                          << true << true << send;
    // The limit is 0 because the dropped connection ends the document at once, after part of it
    // may have been printed.
    QTest::newRow("drops the connection") << LoopbackPrinter::Mode::closeMidJob << 150 << PrintErrors::notTaken
                                          << true << true << 0;
    // This printer does answer the first question, and its answer stops the job before the
    // document is sent. That is why it is not silent first and cannot have printed.
    QTest::newRow("out of paper") << LoopbackPrinter::Mode::paperOut << 1 << PrintErrors::paperEnd << false << false
                                  << 0;
}

void TestKeptPrintJobs::eachLostJobIsListedKeptAndRetriedOnce()
{
    QFETCH(LoopbackPrinter::Mode, mode);
    QFETCH(int, lines);
    QFETCH(QString, error);
    QFETCH(bool, mayHavePrinted);
    QFETCH(bool, silentFirst);
    QFETCH(int, limit);

    TempHome home;
    // Held in an optional so that emplace() can later destroy the failing printer and put a
    // working one on the same address and port. Port 0 lets the system pick a free one.
    std::optional<LoopbackPrinter> printer(std::in_place, mode, kCounter, 0, 1024);
    const quint16 port = printer->port();
    Run run(home.path(), port);
    run.storePrinters({counter(kCounter)});

    run.controller->add(PrintRequestedEvent{receipt(lines)});
    // The job must be under way before the clock moves, or the advance would pass before its
    // limits have started.
    QTRY_COMPARE(run.journal->inFlight(), 1);
    // The real wait gives the connection time to open and the question time to go out. The empty
    // list shows that the job is still waiting, and advancing by the settle limit then ends the
    // wait for an answer.
    if (silentFirst) {
        QTest::qWait(100);
        QCOMPARE(run.state().failedJobs.size(), 0);
        m_clock->advance(PrinterConnection::kSettleLimit);
    }
    // A second stage with its own limit: the wait lets the document start, so that its limit runs
    // from now. For "accepts and never reads" the clock moves by the settle limit above and then
    // by the send limit here.
    if (limit > 0) {
        QTest::qWait(100);
        QCOMPARE(run.state().failedJobs.size(), 0);
        m_clock->advance(std::chrono::milliseconds(limit));
    }
    QTRY_COMPARE(run.state().failedJobs.size(), 1);
    QCOMPARE(run.state().errorMessage, error);
    QCOMPARE(run.journal->inFlight(), 0);
    run.flush();
    const QList<KeptPrintJob> kept = run.kept();
    QCOMPARE(kept.size(), 1);
    QVERIFY(!kept.first().inFlight);
    QCOMPARE(kept.first().error, error);
    QCOMPARE(kept.first().mayHavePrinted, mayHavePrinted);
    // The job rebuilt from the stored record equals the one listed on screen, so either can be
    // handed to a retry.
    QCOMPARE(kept.first().job(), std::optional(run.state().failedJobs.first()));

    // The printer works again: one retry prints the job once and it leaves
    // the list and the store.
    printer.emplace(LoopbackPrinter::Mode::record, kCounter, port);
    // The queue rests after a job, and on the manual clock that rest would not end by itself; the
    // retry would stay waiting.
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    // A second press while the first retry runs sends nothing more.
    const PrintData job = run.state().failedJobs.first();
    run.controller->add(RetryPrintJobEvent{job, PrintSamples::restaurant()});
    run.controller->add(RetryPrintJobEvent{job, PrintSamples::restaurant()});
    QTRY_COMPARE(printer->jobs().size(), 1);
    QTRY_COMPARE(run.state().status, BlocDataStatus::success);
    QVERIFY(run.state().failedJobs.isEmpty());
    // Asked first again unless it answered in this run (out of paper) or
    // took a whole document without a word (taken for a printer that never
    // answers).
    const bool askedFirst = mode != LoopbackPrinter::Mode::paperOut && error != PrintErrors::unconfirmed;
    // The document carries the time it was built. The clock has not moved since the retry, so
    // building it again here gives the same bytes.
    const QByteArray document = buildTicketBytes(job, PrintSamples::restaurant(), m_clock->now());
    // The expected bytes differ by the question put before the document. After "out of paper" or
    // the short unconfirmed receipt the document goes without it; in the other rows it comes
    // first.
    QCOMPARE(printer->jobs().first(),
             askedFirst ? LoopbackPrinter::firstOnWire(document) : LoopbackPrinter::onWire(document));
    run.flush();
    QVERIFY(run.kept().isEmpty());
    // Gives a second connection, if the double press had caused one, time to show up before the
    // count is checked.
    QTest::qWait(50);
    QCOMPARE(printer->connections(), 1);
}

void TestKeptPrintJobs::aRestartListsTheFailedJobsAgain()
{
    TempHome first;
    TempHome second;
    TempHome third;
    LoopbackPrinter down(LoopbackPrinter::Mode::refuse, kCounter);
    const quint16 port = down.port();
    PrintData failed;
    {
        Run run(first.path(), port);
        run.storePrinters({counter(kCounter)});
        run.controller->add(PrintRequestedEvent{receipt(1)});
        run.controller->add(PrintRequestedEvent{receipt(2)});
        QTRY_COMPARE(run.state().failedJobs.size(), 1);
        // Both jobs are for one printer, so the second is not tried until the rest after the first
        // is over.
        m_clock->advance(PrintJobQueues::kRestAfterJob);
        QTRY_COMPARE(run.state().failedJobs.size(), 2);
        failed = run.state().failedJobs.first();
        // The copy is made while the run is alive, so it holds what was flushed and nothing that
        // the run might write as it ends.
        run.flush();
        copyStore(first.path(), second.path());
    }

    Run again(second.path(), port);
    QTRY_COMPARE(again.state().failedJobs.size(), 2);
    // The order survives the restart: the job that failed first is still first.
    QCOMPARE(again.state().failedJobs.first(), failed);
    QCOMPARE(again.state().status, BlocDataStatus::failure);

    // Each is retried once and printed once; then nothing is left for the
    // start after.
    LoopbackPrinter back(LoopbackPrinter::Mode::record, kCounter, port);
    // A copy of the list, because the retries below change the state's own list while the loop
    // goes over it.
    const QList<PrintData> jobs = again.state().failedJobs;
    for (const PrintData& job : jobs)
        again.controller->add(RetryPrintJobEvent{job, PrintSamples::restaurant()});
    QTRY_COMPARE(back.jobs().size(), 1);
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    QTRY_COMPARE(back.jobs().size(), 2);
    QTRY_VERIFY(again.state().failedJobs.isEmpty());
    again.flush();
    copyStore(second.path(), third.path());

    // A third start finds neither a listed nor a stored job, so the successful retries were
    // removed from the disk and not just from memory.
    Run last(third.path(), port);
    QTRY_VERIFY(last.journal->flushed().isFinished());
    QVERIFY(last.kept().isEmpty());
    QVERIFY(last.state().failedJobs.isEmpty());
}

// Two jobs kept for one printer, retried together from the failed-print
// page after a restart: each reaches the printer over a connection of its
// own, one after the other, and none is left kept or listed.
void TestKeptPrintJobs::retryAllAfterARestartPrintsEachKeptJobOnce_data()
{
    QTest::addColumn<int>("secondLines");
    QTest::newRow("two receipts") << 2;
    // Two equal jobs are still two jobs and must give two documents. This is unlike pressing retry
    // twice for one kept job, which gives one.
    QTest::newRow("the same receipt twice") << 1;
}

void TestKeptPrintJobs::retryAllAfterARestartPrintsEachKeptJobOnce()
{
    QFETCH(int, secondLines);
    TempHome first;
    TempHome second;
    TempHome third;
    LoopbackPrinter down(LoopbackPrinter::Mode::refuse, kCounter);
    const quint16 port = down.port();
    {
        Run run(first.path(), port);
        run.storePrinters({counter(kCounter)});
        run.controller->add(PrintRequestedEvent{receipt(1)});
        run.controller->add(PrintRequestedEvent{receipt(secondLines)});
        QTRY_COMPARE(run.state().failedJobs.size(), 1);
        m_clock->advance(PrintJobQueues::kRestAfterJob);
        QTRY_COMPARE(run.state().failedJobs.size(), 2);
        run.flush();
        copyStore(first.path(), second.path());
    }

    Run again(second.path(), port);
    FailedPrintJobsBoard board(nullptr, again.journal);
    board.follow(again.controller.get());
    QTRY_COMPARE(board.count(), 2);
    // The errors come from the copied store, since this run has not tried to print anything yet.
    for (const FailedPrintItem& item : board.items())
        QCOMPARE(item.error, PrintErrors::unreachable);

    LoopbackPrinter back(LoopbackPrinter::Mode::record, kCounter, port);
    board.retryAll(PrintSamples::restaurant());
    // Checked without waiting: the rows leave the page as soon as the retry is asked for, before
    // either document has reached the printer.
    QCOMPARE(board.count(), 0);
    QTRY_COMPARE(back.jobs().size(), 1);
    m_clock->advance(PrintJobQueues::kRestAfterJob);
    QTRY_COMPARE(back.jobs().size(), 2);
    // The printer having the second document is not yet the end of the job. Waiting for the
    // journal to have nothing in flight makes the checks below final.
    QTRY_COMPARE(again.journal->inFlight(), 0);
    QCOMPARE(board.count(), 0);
    QVERIFY(again.state().failedJobs.isEmpty());
    QCOMPARE(again.state().status, BlocDataStatus::success);
    again.flush();
    QVERIFY(again.kept().isEmpty());
    copyStore(second.path(), third.path());

    Run last(third.path(), port);
    QTRY_VERIFY(last.journal->flushed().isFinished());
    QVERIFY(last.kept().isEmpty());
    QVERIFY(last.state().failedJobs.isEmpty());
    // The last start sent nothing: the printer still has the two documents of the retries.
    QCOMPARE(back.jobs().size(), 2);
}

void TestKeptPrintJobs::aJobInFlightAtExitIsListedOnTheNextStart()
{
    TempHome first;
    TempHome second;
    LoopbackPrinter jammed(LoopbackPrinter::Mode::neverRead, kCounter);
    Run run(first.path(), jammed.port());
    run.storePrinters({counter(kCounter)});
    // The receipt is long enough not to fit the jammed printer's buffer, so the job is still in
    // flight when the store is copied.
    run.controller->add(PrintRequestedEvent{receipt(150)});
    QTRY_COMPARE(run.journal->inFlight(), 1);
    // The program ends here: what it wrote is what the next start finds.
    run.flush();
    copyStore(first.path(), second.path());

    // The first run stays alive beside this one, each with its own store file. The copied record
    // says in flight, and the new start turns it into a failed job.
    Run next(second.path(), jammed.port());
    QTRY_COMPARE(next.state().failedJobs.size(), 1);
    QTRY_COMPARE(next.journal->inFlight(), 0);
    // The start itself changes the record, from in flight to interrupted, so that change has to be
    // on disk before it is read.
    next.flush();
    const QList<KeptPrintJob> kept = next.kept();
    QCOMPARE(kept.size(), 1);
    QVERIFY(!kept.first().inFlight);
    QCOMPARE(kept.first().error, PrintJobJournal::kInterrupted);
    // It may have been on its way to the paper when the program ended.
    QVERIFY(kept.first().mayHavePrinted);
    QCOMPARE(next.journal->inFlight(), 0);

    // The first run's job ends too (it fails), without touching the second's.
    m_clock->advance(PrinterConnection::kSettleLimit);
    // The settle limit ends the unanswered question; the real wait then lets the document begin,
    // so that the send limit advanced next applies to it.
    QTest::qWait(50);
    m_clock->advance(PrinterConnection::kSendLimit);
    QTRY_COMPARE(run.state().failedJobs.size(), 1);
}

void TestKeptPrintJobs::aRetryGoesToThePrintersCurrentAddress()
{
    TempHome home;
    LoopbackPrinter old(LoopbackPrinter::Mode::refuse, kCounter);
    Run run(home.path(), old.port());
    run.storePrinters({counter(kCounter)});
    run.controller->add(PrintRequestedEvent{receipt(1)});
    QTRY_COMPARE(run.state().failedJobs.size(), 1);

    // The operator corrects the address in the settings.
    LoopbackPrinter moved(LoopbackPrinter::Mode::record, kMoved, old.port());
    // The job was made with the old address. It reaches the new one because the printer is looked
    // up in the stored list again at the retry.
    run.storePrinters({counter(kMoved)});
    run.controller->add(RetryPrintJobEvent{run.state().failedJobs.first(), PrintSamples::restaurant()});
    QTRY_COMPARE(moved.jobs().size(), 1);
    QTRY_COMPARE(run.state().status, BlocDataStatus::success);
    QVERIFY(run.state().failedJobs.isEmpty());
}

void TestKeptPrintJobs::aRetryForADeletedPrinterFailsWithAMessage()
{
    TempHome home;
    LoopbackPrinter down(LoopbackPrinter::Mode::refuse, kCounter);
    Run run(home.path(), down.port());
    run.storePrinters({counter(kCounter)});
    run.controller->add(PrintRequestedEvent{receipt(1)});
    QTRY_COMPARE(run.state().failedJobs.size(), 1);
    const PrintData job = run.state().failedJobs.first();

    // With another id and no other entry in the list, the job's printer can no longer be found.
    Printer other = counter(kMoved);
    other.id = 9;
    run.storePrinters({other});
    run.controller->add(RetryPrintJobEvent{job, PrintSamples::restaurant()});
    QTRY_COMPARE(run.state().status, BlocDataStatus::failure);
    QCOMPARE(run.state().errorMessage, PrintErrors::printerGone);
    // The failed retry leaves the job listed once, neither dropped nor doubled.
    QCOMPARE(run.state().failedJobs, QList<PrintData>{job});
    run.flush();
    QCOMPARE(run.kept().size(), 1);
    // The new reason replaces the earlier one, which was that the printer could not be reached.
    QCOMPARE(run.kept().first().error, PrintErrors::printerGone);
}

void TestKeptPrintJobs::rowsNameTheDocumentAndItsTicket()
{
    KitchenOrderPrintData order = PrintSamples::kitchenOrder(PrinterPaperSize::mm80);
    order.ticketName = QStringLiteral("Mesa 7");
    QCOMPARE(printJobName(order), QStringLiteral("Comanda · Mesa 7"));
    // With its lines all cancelled, the same order is named as a cancellation.
    for (OrderItem& line : order.orderItems)
        line.isCanceled = true;
    QCOMPARE(printJobName(order), QStringLiteral("Cancelación · Mesa 7"));

    // The number is the till's id and the folio padded to four digits: 1 and 13 give #1-0013.
    TicketPrintData sale = PrintSamples::sale(PrinterPaperSize::mm80);
    sale.tpvId = 1;
    sale.folio = 13;
    QCOMPARE(printJobName(sale), QStringLiteral("Recibo #1-0013"));
    TicketPrintData bill = PrintSamples::billToPay(PrinterPaperSize::mm80);
    bill.billInfo.name = QStringLiteral("Sr. Gómez");
    QCOMPARE(printJobName(bill), QStringLiteral("Cuenta · Sr. Gómez"));

    CashFlowPrintData slip;
    slip.cashFlow = PrintSamples::outflow();
    // An amount of 150.5 is shown with two decimals, as $150.50.
    slip.cashFlow.amount = 150.5;
    QCOMPARE(printJobName(slip), QStringLiteral("Salida de efectivo · $150.50"));
}

void TestKeptPrintJobs::everyKindOfJobReadsBackAsItWasKept()
{
    ShiftReportPrintData report;
    report.printer = PrintSamples::printer(PrinterPaperSize::mm58);
    report.printType = PrintDataType::closeShift;
    report.restaurant = PrintSamples::restaurant();
    report.shift = PrintSamples::closedShift();
    report.deposits = 250;
    report.outflows = 120;
    report.isClosed = true;
    CashFlowPrintData slip;
    slip.printer = PrintSamples::printer(PrinterPaperSize::mm72);
    slip.printType = PrintDataType::cashflow;
    slip.cashFlow = PrintSamples::deposit();
    // One record for each kind of document, plus a sub-bill beside the sale. The first is in
    // flight and has no error; the others failed, each with a different error, so a field mixed up
    // between records would show.
    const QList<KeptPrintJob> jobs{
        KeptPrintJob::of(PrintSamples::kitchenOrder(PrinterPaperSize::mm80), true),
        KeptPrintJob::of(PrintSamples::sale(PrinterPaperSize::mm80), false, PrintErrors::paperEnd),
        KeptPrintJob::of(PrintSamples::subBill(PrinterPaperSize::mm58), false, PrintErrors::notTaken),
        KeptPrintJob::of(report, false, PrintErrors::unreachable),
        KeptPrintJob::of(slip, false, PrintErrors::offline),
    };

    TempHome first;
    TempHome second;
    {
        auto store = std::make_shared<LocalStore>(first.path(), adapters());
        // Written straight to the store, without a journal, so that the records on disk are
        // exactly these.
        runTask(store->saveLocal(StoredPrintJobJournal::kKey, storedList<KeptPrintJobModel>(jobs)));
        copyStore(first.path(), second.path());
    }
    auto reopened = std::make_shared<LocalStore>(second.path(), adapters());
    // Read before the journal below is built, since a start marks a job in flight as interrupted
    // and the first record here is in flight.
    const std::optional<QList<KeptPrintJob>> read =
        storedEntities<KeptPrintJobModel>(runTask(reopened->loadLocal(StoredPrintJobJournal::kKey)));
    QVERIFY(read.has_value());
    QCOMPARE(read->size(), jobs.size());
    StoredPrintJobJournal journal(reopened);
    const QList<PrintData> restored = runTask(journal.restored());
    // The job in flight is restored along with the failed ones.
    QCOMPARE(restored.size(), jobs.size());
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        QVERIFY2(read->at(i) == jobs.at(i), qPrintable(QString::number(i)));
        // What matters in the end: the same document comes out of it (a
        // receipt's closing time in the restaurant's zone, not in UTC).
        const QByteArray again = buildTicketBytes(restored.at(i), PrintSamples::restaurant(), PrintSamples::now());
        const QByteArray first = buildTicketBytes(*jobs.at(i).job(), PrintSamples::restaurant(), PrintSamples::now());
        // Finds the first byte that differs, so that a failure can show 60 bytes of each document
        // from there. Both are built with the same time, so the date cannot be the difference.
        qsizetype at = 0;
        while (at < again.size() && at < first.size() && again[at] == first[at])
            ++at;
        QVERIFY2(again == first, qPrintable(QStringLiteral("job %1 differs at %2: %3 / %4").arg(i).arg(at)
            .arg(QString::fromLatin1(again.mid(at, 60).toHex())).arg(QString::fromLatin1(first.mid(at, 60).toHex()))));
    }
}

QTEST_MAIN(TestKeptPrintJobs)
#include "test_kept_print_jobs.moc"
