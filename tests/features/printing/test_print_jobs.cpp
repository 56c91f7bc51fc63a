#include "features/printing/data/connection/printer_connection.h"
#include "features/printing/domain/print_job_queues.h"
#include "platform/spooler/cups_spooler.h"
#include "support/loopback_printer.h"
#include "support/manual_clock.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <optional>

namespace {

Printer networkPrinter(const LoopbackPrinter& listener)
{
    Printer printer;
    printer.name = listener.address();
    printer.connectionData.address = listener.address();
    return printer;
}

// Sends in the background; the outcome lands in `into`.
QCoro::Task<void> sendInto(PrintJobQueues& queues, Printer printer, QByteArray bytes,
                           std::optional<PrintOutcome>& into)
{
    auto sending = queues.send(std::move(printer), std::move(bytes));
    into = co_await sending;
}

QByteArray document(int size, char fill)
{
    QByteArray bytes(size, fill);
    bytes.prepend("\x1b@");
    return bytes;
}

} // namespace

class TestPrintJobs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deliversEveryByteToItsPrinter();
    void failsWhenThePrinterDoesNotTakeTheJob_data();
    void failsWhenThePrinterDoesNotTakeTheJob();
    void aSilentPrinterIsJudgedByTheBytes();
    void aPrinterThatAnsweredAndFallsSilentFailsTheJob();
    void oneJobAtATimePerPrinterAndPrintersSideBySide();
    void anAddressThatIsNotAnIpAddressIsUnreachable();
};

void TestPrintJobs::deliversEveryByteToItsPrinter()
{
    ManualClock clock;
    LoopbackPrinter kitchen(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.1"));
    LoopbackPrinter bar(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.2"), kitchen.port());
    PrintJobQueues queues(std::make_shared<CupsSpooler>(), kitchen.port());

    // Larger than the socket buffers, so the write goes out in parts.
    const QByteArray large = document(3 * 1024 * 1024, 'k');
    const QByteArray small = document(200, 'b');
    std::optional<PrintOutcome> toKitchen;
    std::optional<PrintOutcome> toBar;
    sendInto(queues, networkPrinter(kitchen), large, toKitchen);
    sendInto(queues, networkPrinter(bar), small, toBar);

    QTRY_VERIFY(toKitchen && toBar);
    QCOMPARE(*toKitchen, PrintOutcome::delivered());
    QCOMPARE(*toBar, PrintOutcome::delivered());
    QTRY_COMPARE(kitchen.jobs().size(), 1);
    QTRY_COMPARE(bar.jobs().size(), 1);
    QVERIFY(kitchen.jobs().first() == large);
    QVERIFY(bar.jobs().first() == small);
}

void TestPrintJobs::failsWhenThePrinterDoesNotTakeTheJob_data()
{
    QTest::addColumn<LoopbackPrinter::Mode>("mode");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("error");
    // The limit that alone ends the job (0: none is needed).
    QTest::addColumn<int>("limit");

    const int connect = int(PrinterConnection::kConnectLimit.count());
    const int send = int(PrinterConnection::kSendLimit.count());
    QTest::newRow("refused") << LoopbackPrinter::Mode::refuse << 100 << PrintErrors::unreachable << 0;
    QTest::newRow("stalled connect") << LoopbackPrinter::Mode::stall << 100 << PrintErrors::unreachable << connect;
    QTest::newRow("closed mid-job") << LoopbackPrinter::Mode::closeMidJob << 16 * 1024 * 1024
                                    << PrintErrors::notTaken << 0;
    // Accepted but never read: the bytes wait in buffers, never printed.
    QTest::newRow("never reads") << LoopbackPrinter::Mode::neverRead << 37 * 1024 << PrintErrors::notTaken << send;
    QTest::newRow("reads 1 KB and stops") << LoopbackPrinter::Mode::readThenStall << 37 * 1024
                                          << PrintErrors::notTaken << send;
    QTest::newRow("out of paper") << LoopbackPrinter::Mode::paperOut << 349 << PrintErrors::paperEnd << 0;
}

void TestPrintJobs::failsWhenThePrinterDoesNotTakeTheJob()
{
    QFETCH(LoopbackPrinter::Mode, mode);
    QFETCH(int, size);
    QFETCH(QString, error);
    QFETCH(int, limit);

    ManualClock clock;
    LoopbackPrinter printer(mode, QStringLiteral("127.0.0.3"), 0, 1024);
    PrintJobQueues queues(std::make_shared<CupsSpooler>(), printer.port());
    std::optional<PrintOutcome> outcome;
    sendInto(queues, networkPrinter(printer), document(size, 'x'), outcome);

    if (limit > 0) {
        // Nothing ends it but the limit.
        QTest::qWait(100);
        QVERIFY(!outcome);
        clock.advance(std::chrono::milliseconds(limit - 1));
        QTest::qWait(20);
        QVERIFY(!outcome);
        clock.advance(std::chrono::milliseconds(1));
    }
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(outcome->error, error);
    if (mode == LoopbackPrinter::Mode::readThenStall)
        QCOMPARE(printer.bytesRead(), 1024);
}

void TestPrintJobs::aSilentPrinterIsJudgedByTheBytes()
{
    ManualClock clock;
    LoopbackPrinter printer(LoopbackPrinter::Mode::silent, QStringLiteral("127.0.0.4"));
    PrintJobQueues queues(std::make_shared<CupsSpooler>(), printer.port());
    std::optional<PrintOutcome> outcome;
    sendInto(queues, networkPrinter(printer), document(349, 's'), outcome);

    // Every byte is acknowledged; no status answer comes, so the printer
    // gets its moment to answer or reset before the bytes decide.
    QTest::qWait(100);
    QVERIFY(!outcome);
    clock.advance(PrinterConnection::kSettleLimit);
    QTRY_VERIFY(outcome.has_value());
    QVERIFY(outcome->ok());
    QTRY_COMPARE(printer.jobs().size(), 1);
    QCOMPARE(printer.jobs().first(), document(349, 's'));
}

void TestPrintJobs::aPrinterThatAnsweredAndFallsSilentFailsTheJob()
{
    ManualClock clock;
    std::optional<LoopbackPrinter> printer(std::in_place, LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.5"));
    const quint16 port = printer->port();
    PrintJobQueues queues(std::make_shared<CupsSpooler>(), port);
    std::optional<PrintOutcome> first;
    sendInto(queues, networkPrinter(*printer), document(349, '1'), first);
    QTRY_VERIFY(first.has_value());
    QVERIFY(first->ok());

    // Jammed: it takes the connection and a small document into its
    // buffer, but reads nothing and answers nothing.
    printer.emplace(LoopbackPrinter::Mode::neverRead, QStringLiteral("127.0.0.5"), port);
    clock.advance(PrintJobQueues::kRestAfterJob);
    std::optional<PrintOutcome> second;
    sendInto(queues, networkPrinter(*printer), document(349, '2'), second);
    QTest::qWait(100);
    QVERIFY(!second);
    clock.advance(PrinterConnection::kSettleLimit);
    QTRY_VERIFY(second.has_value());
    QCOMPARE(second->error, PrintErrors::notTaken);
}

void TestPrintJobs::oneJobAtATimePerPrinterAndPrintersSideBySide()
{
    ManualClock clock;
    LoopbackPrinter kitchen(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.1"));
    PrintJobQueues queues(std::make_shared<CupsSpooler>(), kitchen.port());

    std::optional<PrintOutcome> first;
    std::optional<PrintOutcome> second;
    sendInto(queues, networkPrinter(kitchen), document(10, '1'), first);
    sendInto(queues, networkPrinter(kitchen), document(10, '2'), second);

    QTRY_VERIFY(first.has_value());
    QTRY_COMPARE(kitchen.jobs().size(), 1);
    // The second waits for the printer's rest after the first.
    QTest::qWait(50);
    QVERIFY(!second);
    QCOMPARE(kitchen.connections(), 1);
    clock.advance(PrintJobQueues::kRestAfterJob);
    QTRY_VERIFY(second.has_value());
    QTRY_COMPARE(kitchen.jobs().size(), 2);
    QCOMPARE(kitchen.jobs()[0], document(10, '1'));
    QCOMPARE(kitchen.jobs()[1], document(10, '2'));
}

void TestPrintJobs::anAddressThatIsNotAnIpAddressIsUnreachable()
{
    ManualClock clock;
    PrintJobQueues queues(std::make_shared<CupsSpooler>(), 9);
    Printer printer;
    printer.connectionData.address = QStringLiteral("impresora.local; rm -rf /");
    std::optional<PrintOutcome> outcome;
    sendInto(queues, printer, document(10, 'x'), outcome);
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(outcome->error, PrintErrors::unreachable);
}

QTEST_GUILESS_MAIN(TestPrintJobs)
#include "test_print_jobs.moc"
