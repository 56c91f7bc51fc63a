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
    QTest::addColumn<bool>("needsTheLimit");

    QTest::newRow("refused") << LoopbackPrinter::Mode::refuse << 100 << PrintErrors::unreachable << false;
    QTest::newRow("stalled connect") << LoopbackPrinter::Mode::stall << 100 << PrintErrors::unreachable << true;
    QTest::newRow("closed mid-job") << LoopbackPrinter::Mode::closeMidJob << 16 * 1024 * 1024
                                    << PrintErrors::notSent << false;
}

void TestPrintJobs::failsWhenThePrinterDoesNotTakeTheJob()
{
    QFETCH(LoopbackPrinter::Mode, mode);
    QFETCH(int, size);
    QFETCH(QString, error);
    QFETCH(bool, needsTheLimit);

    ManualClock clock;
    LoopbackPrinter printer(mode, QStringLiteral("127.0.0.3"));
    PrintJobQueues queues(std::make_shared<CupsSpooler>(), printer.port());
    std::optional<PrintOutcome> outcome;
    sendInto(queues, networkPrinter(printer), document(size, 'x'), outcome);

    if (needsTheLimit) {
        // Nothing ends it but the connect limit.
        QTest::qWait(100);
        QVERIFY(!outcome);
        clock.advance(PrinterConnection::kConnectLimit - std::chrono::milliseconds(1));
        QTest::qWait(20);
        QVERIFY(!outcome);
        clock.advance(std::chrono::milliseconds(1));
    }
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(outcome->error, error);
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
