/*
 * Builds the printer form's test receipt and the drawer command and checks the bytes meant for the
 * printer. The receipt is decoded into lines, text heights and pulses so that its content can be
 * compared as text, while its ending and the drawer command are compared byte for byte. Nothing is
 * sent: the tests call the builders with sample data and look only at what they return.
 */
#include "features/printing/layouts/drawer_command.h"
#include "features/printing/layouts/test_receipt_layout.h"
#include "support/escpos_decoder.h"
#include "support/print_samples.h"

#include <QTest>

Q_DECLARE_METATYPE(PrinterPaperSize)

// The test receipt of the printer form and the bare drawer pulse.
class TestShortDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testReceipt_data()
    {
        QTest::addColumn<PrinterPaperSize>("paper");
        QTest::addColumn<int>("dashes");
        QTest::newRow("58 mm") << PrinterPaperSize::mm58 << 32;
        QTest::newRow("72 mm") << PrinterPaperSize::mm72 << 42;
        QTest::newRow("80 mm") << PrinterPaperSize::mm80 << 48;
    }
    void testReceipt()
    {
        QFETCH(PrinterPaperSize, paper);
        QFETCH(int, dashes);
        const DecodedDocument receipt = DecodedDocument::decode(buildTestReceipt(paper, PaperCutMode::full, PrintSamples::now()));
        QVERIFY2(receipt.error.isEmpty(), qPrintable(receipt.error));
        QVERIFY(receipt.startsWithReset);
        QCOMPARE(receipt.codeTables.first(), 16);
        const QStringList words = receipt.lineWords();
        // Skips the first three decoded lines and compares the next thirteen. Both separators must
        // be as long as the row's dash count, 32 on 58 mm paper.
        QCOMPARE(words.mid(3, 13), (QStringList{"QUELTTPV", "", "Restaurante de prueba", "", "Empleado: Propietario",
                                                "TPV: TPV 1", QString(dashes, u'-'), "", "Recibo de prueba", "",
                                                QString(dashes, u'-'), "16/12/2026", ""}));
        QCOMPARE(receipt.lineStartingWith(QStringLiteral("QUELTTPV"))->textHeight(), 5);
        QCOMPARE(receipt.lineStartingWith(QStringLiteral("Recibo de prueba"))->textHeight(), 3);
        QCOMPARE(receipt.count(DecodedItem::Kind::pulse), 0);
    }

    void testReceiptEndsWithFeedAndTheChosenCut_data()
    {
        QTest::addColumn<PaperCutMode>("mode");
        QTest::addColumn<QByteArray>("ending");
        // The literal is split after \x1b because a hex escape takes in all the hex digits that
        // follow it, and the d of the feed command is one.
        QTest::newRow("full") << PaperCutMode::full << QByteArray("\x1b" "d\x02\n\n\n\n\n\x1dV0");
        QTest::newRow("partial") << PaperCutMode::partial << QByteArray("\x1b" "d\x02\n\n\n\n\n\x1dV1");
    }
    void testReceiptEndsWithFeedAndTheChosenCut()
    {
        QFETCH(PaperCutMode, mode);
        QFETCH(QByteArray, ending);
        QVERIFY(buildTestReceipt(PrinterPaperSize::mm58, mode, PrintSamples::now()).endsWith(ending));
    }

    // Pin 2, five bytes, whatever the printers say.
    void drawerCommandIsOnePulseOnPin2()
    {
        Printer pin5 = PrintSamples::printer(PrinterPaperSize::mm58);
        pin5.drawerAction = QStringLiteral("pin5");
        // ESC p is followed by ASCII digits, not binary values: '0', '3', '0' are the bytes 0x30,
        // 0x33, 0x30.
        const QByteArray expected("\x1bp030");
        QCOMPARE(buildOpenDrawerCommand({}), expected);
        QCOMPARE(buildOpenDrawerCommand({pin5}), expected);
        QCOMPARE(buildOpenDrawerCommand({PrintSamples::printer(PrinterPaperSize::mm80), pin5}), expected);
    }
};

QTEST_GUILESS_MAIN(TestShortDocuments)
#include "test_short_documents.moc"
