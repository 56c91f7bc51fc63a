/*
 * Checks the printed slip of a cash movement by building its ESC/POS bytes, decoding them again
 * and comparing what a reader would see. printed() does the building and decoding for each test,
 * with a fixed employee, till name and time, so the tests can expect exact words. They then look
 * at the decoded lines for text and style, and at the end of the item list for the cut and the
 * drawer pulse.
 */
#include "features/printing/layouts/cash_flow_slip_layout.h"
#include "support/escpos_decoder.h"
#include "support/print_samples.h"

#include <QTest>

using namespace PrintSamples;

namespace {

// Stops the whole program on a decoding error, because QVERIFY returns without a value and so
// cannot be used in a function that returns one.
DecodedDocument printed(const CashFlow& cashFlow, const Printer& on = printer(PrinterPaperSize::mm80))
{
    const DecodedDocument decoded =
        DecodedDocument::decode(buildCashFlowTicket(cashFlow, QStringLiteral("Lucía Hernández"), on, QStringLiteral("Caja principal"), now()));
    if (!decoded.error.isEmpty())
        qFatal("slip does not decode: %s", qPrintable(decoded.error));
    return decoded;
}

// Keeps the order on paper, so comparing the result with a list checks the order of the signatures
// as well as their presence.
QStringList signers(const DecodedDocument& slip)
{
    QStringList out;
    for (const QString& words : slip.lineWords()) {
        if (words.startsWith(QStringLiteral("Firma")))
            out.append(words);
    }
    return out;
}

} // namespace

// The slip of a deposit or outflow.
class TestCashFlowSlipLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void movementAndSignatures_data()
    {
        QTest::addColumn<CashFlow>("cashFlow");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QStringList>("signatures");
        const QStringList both{"Firma del empleado", "Firma del proveedor"};
        QTest::newRow("deposit") << deposit() << "Depósito" << false << both;
        QTest::newRow("outflow") << outflow() << "Pagos/Salidas" << false << both;
        QTest::newRow("cancelled deposit") << deposit().disabledCopy() << "Depósito" << true << QStringList{"Firma del empleado"};
    }
    void movementAndSignatures()
    {
        QFETCH(CashFlow, cashFlow);
        QFETCH(QString, title);
        QFETCH(bool, cancelled);
        QFETCH(QStringList, signatures);
        const DecodedDocument slip = printed(cashFlow);
        const QList<DecodedItem> lines = slip.lines();
        const int titleAt = cancelled ? 3 : 2;
        QCOMPARE(lines[titleAt].words(), title);
        QVERIFY(lines[titleAt].isBold());
        QCOMPARE(lines[titleAt].align, TextAlign::center);
        QCOMPARE(lines[titleAt].textHeight(), 5);
        QCOMPARE(lines[titleAt].textWidth(), 2);
        // Compares two booleans, so the row fails both when a cancelled slip lacks the heading and
        // when a valid one carries it.
        QCOMPARE(lines[2].words() == QStringLiteral("*** ANULADA ***"), cancelled);
        QCOMPARE(signers(slip), signatures);
        // The drawer opens also for a cancellation.
        QCOMPARE(slip.items.last().kind, DecodedItem::Kind::pulse);
        // The cut comes just before the pulse, so the drawer opens after the paper is cut.
        QCOMPARE(slip.items[slip.items.size() - 2].kind, DecodedItem::Kind::cut);
    }

    void details()
    {
        const DecodedDocument slip = printed(deposit());
        QVERIFY(slip.lineWords().contains(QStringLiteral("Empleado: Lucía Hernández")));
        QVERIFY(slip.lineWords().contains(QStringLiteral("TPV: Caja principal")));
        QVERIFY(slip.lineWords().contains(QStringLiteral("Fecha: 16/12/2026 12:30 PM")));
        const DecodedItem* amount = slip.lineStartingWith(QStringLiteral("Cantidad"));
        QCOMPARE(amount->words(), QStringLiteral("Cantidad $250.00"));
        QCOMPARE(amount->textHeight(), 2);
        QVERIFY(!amount->spans.first().bold);
        // words() drops the padding between label and amount; text keeps it, which shows that
        // nothing follows the amount on its line.
        QVERIFY(amount->text.endsWith(QStringLiteral("$250.00")));
        QVERIFY(slip.lineStartingWith(QStringLiteral("Comentarios: Cambio para la caja")));
        const DecodedItem* signer = slip.lineStartingWith(QStringLiteral("Firma del empleado"));
        QVERIFY(signer->text.endsWith(QStringLiteral("Firma del empleado")));
        QVERIFY(signer->text.startsWith(QString(16, u' ')));
    }

    void withoutCreationTimeDatedNow()
    {
        // The sample's own time prints as 12:30 PM, so 09:05 PM can come just from the now() given
        // by printed().
        CashFlow undated = deposit();
        undated.createdAt.reset();
        QVERIFY(printed(undated).lineWords().contains(QStringLiteral("Fecha: 16/12/2026 09:05 PM")));
    }

    void printsInTheSpanishCodePage()
    {
        const DecodedDocument slip = printed(deposit());
        QCOMPARE(slip.codeTables.first(), 16);
        // An ESC/POS reset clears the print settings, so it has to come before the code table is
        // chosen.
        QVERIFY(slip.startsWithReset);
    }

    void pulseOnThePrintersPin()
    {
        Printer pin5 = printer(PrinterPaperSize::mm58);
        pin5.drawerAction = QStringLiteral("pin5");
        pin5.paperCutMode = QStringLiteral("partial");
        const DecodedDocument slip = printed(outflow(), pin5);
        // The pulse item carries the pin number, and the cut item carries 1 for a partial cut.
        QCOMPARE(slip.items.last().value, 5);
        QCOMPARE(slip.items[slip.items.size() - 2].value, 1);
    }
};

QTEST_GUILESS_MAIN(TestCashFlowSlipLayout)
#include "test_cash_flow_slip_layout.moc"
