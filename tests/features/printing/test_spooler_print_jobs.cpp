/*
 * Sends a raw document through PrintJobQueues and CupsSpooler into a CUPS queue, then checks
 * either the bytes that came out at the other end or the error that came back. init gives each
 * test and data row its own listener and a queue on that listener's port. The send runs as a
 * coroutine that leaves its outcome in an optional, which the tests poll while the event loop
 * turns.
 */
#include "features/printing/data/connection/device_printer_connection.h"
#include "features/printing/domain/print_job_queues.h"
#include "platform/spooler/cups_spooler.h"
#include "support/loopback_printer.h"
#include "support/manual_clock.h"
#include "support/spooler_queue.h"

#include <QCoro/QCoroTask>
#include <QProcess>
#include <QTest>

#include <optional>

namespace {

// The callers drop the returned task and poll the optional instead. Printer and bytes are taken by
// value because the callers pass temporaries that are gone while the coroutine is still waiting;
// the queues and the optional are references and must outlive the send.
QCoro::Task<void> sendInto(PrintJobQueues& queues, Printer printer, QByteArray bytes,
                           std::optional<PrintOutcome>& into)
{
    auto sending = queues.send(std::move(printer), std::move(bytes));
    into = co_await sending;
}

Printer spoolerPrinter(const QString& queue)
{
    Printer printer;
    printer.name = queue;
    printer.connectionType = PrinterInterface::usb;
    printer.connectionData.name = queue;
    return printer;
}

// Every byte value, an ESC/POS drawer pulse and a cut among them.
QByteArray rawDocument()
{
    QByteArray bytes("\x1b@\x1bt\x10");
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    // The length is given because the literal holds NUL bytes: without it the copy would stop
    // right after ESC p and lose the cut.
    bytes.append(QByteArray("Total $613.00\n\x1bp\x00\x19\xfa\x1dV\x00", 23));
    return bytes;
}

} // namespace

// Raw jobs through a real CUPS scheduler (scripts/test starts one), whose
// queue points at a loopback listener standing in for the printer.
class TestSpoolerPrintJobs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void deliversTheBytesUnchanged();
    void failsOnAQueueThatCannotPrint_data();
    void failsOnAQueueThatCannotPrint();

private:
    std::unique_ptr<LoopbackPrinter> m_printer;
    std::unique_ptr<SpoolerQueue> m_spoolerQueue;
    QString m_queue;
};

void TestSpoolerPrintJobs::initTestCase()
{
    // A skip here, before the first test, skips the whole class.
    if (!CupsTools::schedulerRuns())
        QSKIP("No CUPS scheduler is reachable (scripts/test starts one)");
}

void TestSpoolerPrintJobs::init()
{
    // The listener comes first because the queue is created with its port.
    m_printer = std::make_unique<LoopbackPrinter>(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.1"));
    m_spoolerQueue = std::make_unique<SpoolerQueue>(QStringLiteral("pos-test"), m_printer->port());
    m_queue = m_spoolerQueue->name();
    const QString failure = m_spoolerQueue->add();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestSpoolerPrintJobs::cleanup()
{
    // Let go of in the reverse order of init, so the queue object never outlives the listener it
    // points at.
    m_spoolerQueue.reset();
    m_queue.clear();
    m_printer.reset();
}

void TestSpoolerPrintJobs::deliversTheBytesUnchanged()
{
    ManualClock clock;
    PrintJobQueues queues(DevicePrinterConnection::opener(std::make_shared<CupsSpooler>()));
    std::optional<PrintOutcome> outcome;
    sendInto(queues, spoolerPrinter(m_queue), rawDocument(), outcome);

    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 20000);
    QCOMPARE(*outcome, PrintOutcome::delivered());
    // The outcome alone does not show that the bytes arrived, so the listener's job is waited for
    // separately.
    QTRY_COMPARE_WITH_TIMEOUT(m_printer->jobs().size(), 1, 30000);
    QCOMPARE(m_printer->jobs().first(), rawDocument());
}

void TestSpoolerPrintJobs::failsOnAQueueThatCannotPrint_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("otherQueue");
    QTest::addColumn<QString>("error");

    QTest::newRow("stopped") << QStringLiteral("cupsdisable") << false << QStringLiteral("está detenida");
    QTest::newRow("rejecting jobs") << QStringLiteral("cupsreject") << false << QStringLiteral("no acepta trabajos");
    QTest::newRow("not installed") << QString() << true << QStringLiteral("no existe");
}

void TestSpoolerPrintJobs::failsOnAQueueThatCannotPrint()
{
    QFETCH(QString, tool);
    QFETCH(bool, otherQueue);
    QFETCH(QString, error);

    if (!tool.isEmpty()) {
        const QString failure = CupsTools::run(tool, {m_queue});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    // The suffix makes a name that was never added, while m_queue itself stays in working order.
    const QString queue = otherQueue ? m_queue + QStringLiteral("-missing") : m_queue;

    ManualClock clock;
    PrintJobQueues queues(DevicePrinterConnection::opener(std::make_shared<CupsSpooler>()));
    std::optional<PrintOutcome> outcome;
    sendInto(queues, spoolerPrinter(queue), rawDocument(), outcome);

    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 20000);
    QVERIFY2(outcome->error.contains(error), qPrintable(outcome->error));
    // Nothing was left in the queue to print once it works again.
    QProcess jobs;
    // A stopped CUPS queue can still take jobs and hold them, so the refusal must also leave no
    // pending job behind.
    jobs.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), m_queue});
    QVERIFY(jobs.waitForFinished(5000));
    QVERIFY(jobs.readAllStandardOutput().trimmed().isEmpty());
    QCOMPARE(m_printer->connections(), 0);
}

QTEST_GUILESS_MAIN(TestSpoolerPrintJobs)
#include "test_spooler_print_jobs.moc"
