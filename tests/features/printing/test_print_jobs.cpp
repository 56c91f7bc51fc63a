#include "features/printing/data/connection/device_printer_connection.h"
#include "features/printing/domain/print_job_queues.h"
#include "features/printing/domain/printer_answers.h"
#include "features/printing/domain/printer_connection.h"
#include "platform/escpos/printer_status.h"
#include "platform/spooler/cups_spooler.h"
#include "support/loopback_printer.h"
#include "support/manual_clock.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <optional>

namespace {

// Network printers reached on that port, spooler printers through CUPS.
OpenPrinterConnection connectionsOn(quint16 port)
{
    return DevicePrinterConnection::opener(std::make_shared<CupsSpooler>(), port);
}

Printer networkPrinter(const LoopbackPrinter& listener)
{
    Printer printer;
    printer.name = listener.address();
    printer.connectionData.address = listener.address();
    return printer;
}

// Sends in the background; the outcome lands in `into`.
QCoro::Task<void> sendInto(PrintJobQueues& queues, Printer printer, QByteArray bytes,
                           std::optional<PrintOutcome>& into,
                           PrinterConnection::Confirm confirm = PrinterConnection::Confirm::withStatus)
{
    auto sending = queues.send(std::move(printer), std::move(bytes), confirm);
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
    void aSilentPrinterIsListedOnceThenJudgedByTheBytes();
    void aPrinterThatAnsweredAndFallsSilentFailsTheJob();
    void aPrinterAskedFirstThatCannotPrintGetsNoDocument_data();
    void aPrinterAskedFirstThatCannotPrintGetsNoDocument();
    void theDrawerPulseGoesAloneOnTheWire();
    void oneJobAtATimePerPrinterAndPrintersSideBySide();
    void anAddressThatIsNotAnIpAddressIsUnreachable();
};

void TestPrintJobs::deliversEveryByteToItsPrinter()
{
    ManualClock clock;
    LoopbackPrinter kitchen(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.1"));
    LoopbackPrinter bar(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.2"), kitchen.port());
    PrintJobQueues queues(connectionsOn(kitchen.port()));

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
    // Each printer is asked first, once in the run, then given the document
    // and asked again after it.
    QVERIFY(kitchen.jobs().first() == LoopbackPrinter::firstOnWire(large));
    QVERIFY(bar.jobs().first() == LoopbackPrinter::firstOnWire(small));
}

void TestPrintJobs::failsWhenThePrinterDoesNotTakeTheJob_data()
{
    QTest::addColumn<LoopbackPrinter::Mode>("mode");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("error");
    // Whether the printer got any of the document.
    QTest::addColumn<bool>("mayHavePrinted");
    // The limit that alone ends the question asked first (0: the printer
    // answers it or never gets it).
    QTest::addColumn<int>("question");
    // The limit that alone ends the job then (0: none is needed).
    QTest::addColumn<int>("limit");

    const int connect = int(PrinterConnection::kConnectLimit.count());
    const int send = int(PrinterConnection::kSendLimit.count());
    const int settle = int(PrinterConnection::kSettleLimit.count());
    QTest::newRow("refused") << LoopbackPrinter::Mode::refuse << 100 << PrintErrors::unreachable << false << 0 << 0;
    QTest::newRow("stalled connect") << LoopbackPrinter::Mode::stall << 100 << PrintErrors::unreachable << false << 0
                                     << connect;
    QTest::newRow("closed mid-job") << LoopbackPrinter::Mode::closeMidJob << 16 * 1024 * 1024
                                    << PrintErrors::notTaken << true << settle << 0;
    // Accepted but never read: the bytes wait in buffers, never printed.
    QTest::newRow("never reads") << LoopbackPrinter::Mode::neverRead << 37 * 1024 << PrintErrors::notTaken << true
                                 << settle << send;
    QTest::newRow("reads 1 KB and stops") << LoopbackPrinter::Mode::readThenStall << 37 * 1024
                                          << PrintErrors::notTaken << true << settle << send;
    // A jammed printer's buffer takes a small document whole: asked first
    // and silent after it, it is not taken for printed.
    QTest::newRow("never reads, a document its buffer holds")
        << LoopbackPrinter::Mode::neverRead << 349 << PrintErrors::unconfirmed << true << settle << settle;
    QTest::newRow("out of paper") << LoopbackPrinter::Mode::paperOut << 349 << PrintErrors::paperEnd << false << 0
                                  << 0;
}

void TestPrintJobs::failsWhenThePrinterDoesNotTakeTheJob()
{
    QFETCH(LoopbackPrinter::Mode, mode);
    QFETCH(int, size);
    QFETCH(QString, error);
    QFETCH(bool, mayHavePrinted);
    QFETCH(int, question);
    QFETCH(int, limit);

    ManualClock clock;
    LoopbackPrinter printer(mode, QStringLiteral("127.0.0.3"), 0, 1024);
    PrintJobQueues queues(connectionsOn(printer.port()));
    std::optional<PrintOutcome> outcome;
    sendInto(queues, networkPrinter(printer), document(size, 'x'), outcome);

    if (question > 0) {
        QTest::qWait(100);
        QVERIFY(!outcome);
        clock.advance(std::chrono::milliseconds(question));
    }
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
    QCOMPARE(outcome->mayHavePrinted, mayHavePrinted);
    if (mode == LoopbackPrinter::Mode::readThenStall)
        QCOMPARE(printer.bytesRead(), 1024);
}

void TestPrintJobs::aSilentPrinterIsListedOnceThenJudgedByTheBytes()
{
    ManualClock clock;
    LoopbackPrinter printer(LoopbackPrinter::Mode::silent, QStringLiteral("127.0.0.4"));
    auto answers = std::make_shared<PrinterAnswers>();
    PrintJobQueues queues(connectionsOn(printer.port()), answers);
    const QString key = PrinterDevice::of(networkPrinter(printer)).key();
    std::optional<PrintOutcome> first;
    sendInto(queues, networkPrinter(printer), document(349, '1'), first);

    // Asked first, it keeps silent; it takes the document, and keeps silent
    // after it too. It may be a printer that never answers or a jammed one:
    // the document is not taken for printed, and the printer for one that
    // does not answer.
    QTest::qWait(100);
    QVERIFY(!first);
    clock.advance(PrinterConnection::kSettleLimit);
    QTest::qWait(50);
    QVERIFY(!first);
    clock.advance(PrinterConnection::kSettleLimit);
    QTRY_VERIFY(first.has_value());
    QCOMPARE(*first, PrintOutcome::failedAfterBytes(PrintErrors::unconfirmed));
    QVERIFY(answers->knownSilent(key));
    QTRY_COMPARE(printer.jobs().size(), 1);
    QCOMPARE(printer.jobs().first(), LoopbackPrinter::firstOnWire(document(349, '1')));

    // From then on every byte taken means printed: not asked first, the
    // request after the document left unanswered.
    clock.advance(PrintJobQueues::kRestAfterJob);
    std::optional<PrintOutcome> second;
    sendInto(queues, networkPrinter(printer), document(349, '2'), second);
    QTest::qWait(100);
    QVERIFY(!second);
    clock.advance(PrinterConnection::kSettleLimit);
    QTRY_VERIFY(second.has_value());
    QCOMPARE(*second, PrintOutcome::delivered());
    QTRY_COMPARE(printer.jobs().size(), 2);
    QCOMPARE(printer.jobs().last(), LoopbackPrinter::onWire(document(349, '2')));
}

void TestPrintJobs::aPrinterThatAnsweredAndFallsSilentFailsTheJob()
{
    ManualClock clock;
    std::optional<LoopbackPrinter> printer(std::in_place, LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.5"));
    const quint16 port = printer->port();
    PrintJobQueues queues(connectionsOn(port));
    std::optional<PrintOutcome> first;
    sendInto(queues, networkPrinter(*printer), document(349, '1'), first);
    QTRY_VERIFY(first.has_value());
    QVERIFY(first->ok());

    // Jammed: it takes the connection and a small document into its
    // buffer, but reads nothing and answers nothing. It answered in this
    // run, so it is not asked first: the silence after the document tells.
    printer.emplace(LoopbackPrinter::Mode::neverRead, QStringLiteral("127.0.0.5"), port);
    clock.advance(PrintJobQueues::kRestAfterJob);
    std::optional<PrintOutcome> second;
    sendInto(queues, networkPrinter(*printer), document(349, '2'), second);
    QTest::qWait(100);
    QVERIFY(!second);
    clock.advance(PrinterConnection::kSettleLimit);
    QTRY_VERIFY(second.has_value());
    QCOMPARE(*second, PrintOutcome::failedAfterBytes(PrintErrors::unconfirmed));
}

void TestPrintJobs::aPrinterAskedFirstThatCannotPrintGetsNoDocument_data()
{
    QTest::addColumn<LoopbackPrinter::Mode>("mode");
    QTest::addColumn<QString>("error");
    QTest::newRow("out of paper") << LoopbackPrinter::Mode::paperOut << PrintErrors::paperEnd;
}

void TestPrintJobs::aPrinterAskedFirstThatCannotPrintGetsNoDocument()
{
    QFETCH(LoopbackPrinter::Mode, mode);
    QFETCH(QString, error);
    ManualClock clock;
    LoopbackPrinter printer(mode, QStringLiteral("127.0.0.8"));
    PrintJobQueues queues(connectionsOn(printer.port()));
    std::optional<PrintOutcome> outcome;
    sendInto(queues, networkPrinter(printer), document(349, 'p'), outcome);
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(*outcome, PrintOutcome::failed(error));
    QTRY_COMPARE(printer.jobs().size(), 1);
    QCOMPARE(printer.jobs().first(), PrinterStatus::request());
}

void TestPrintJobs::theDrawerPulseGoesAloneOnTheWire()
{
    ManualClock clock;
    LoopbackPrinter printer(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.9"));
    PrintJobQueues queues(connectionsOn(printer.port()));
    const QByteArray pulse = QByteArrayLiteral("\x1b\x70\x30\x33\x30");
    // Twice: the printer is new to the run, then it is not.
    for (int i = 0; i < 2; ++i) {
        std::optional<PrintOutcome> outcome;
        sendInto(queues, networkPrinter(printer), pulse, outcome, PrinterConnection::Confirm::bytesOnly);
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(*outcome, PrintOutcome::delivered());
        QTRY_COMPARE(printer.jobs().size(), i + 1);
        QCOMPARE(printer.jobs().last(), pulse);
        clock.advance(PrintJobQueues::kRestAfterJob);
    }
}

void TestPrintJobs::oneJobAtATimePerPrinterAndPrintersSideBySide()
{
    ManualClock clock;
    LoopbackPrinter kitchen(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.1"));
    PrintJobQueues queues(connectionsOn(kitchen.port()));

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
    QCOMPARE(kitchen.jobs()[0], LoopbackPrinter::firstOnWire(document(10, '1')));
    QCOMPARE(kitchen.jobs()[1], LoopbackPrinter::onWire(document(10, '2')));
}

void TestPrintJobs::anAddressThatIsNotAnIpAddressIsUnreachable()
{
    ManualClock clock;
    PrintJobQueues queues(connectionsOn(9));
    Printer printer;
    printer.connectionData.address = QStringLiteral("impresora.local; rm -rf /");
    std::optional<PrintOutcome> outcome;
    sendInto(queues, printer, document(10, 'x'), outcome);
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(outcome->error, PrintErrors::unreachable);
}

QTEST_GUILESS_MAIN(TestPrintJobs)
#include "test_print_jobs.moc"
