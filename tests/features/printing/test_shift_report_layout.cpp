/*
 * Tests the cash closing of a shift in two stages. The figures slots call ShiftReportFigures::of()
 * and compare its amounts in whole cents, without printing anything. The other slots build the
 * full report through printed(), decode the bytes and read the rows back, with row() as a shortcut
 * for a single labelled line. Both stages start from the sample closedShift(), whose money fields
 * shiftWith() can replace.
 */
#include "features/printing/layouts/shift_report_figures.h"
#include "features/printing/layouts/shift_report_layout.h"
#include "support/escpos_decoder.h"
#include "support/print_samples.h"

#include <QTest>

using namespace PrintSamples;

namespace {

// Keeps the names, times and folio of the sample shift and replaces its money only. Without the
// last argument nothing counts as declared by the employee.
Shift shiftWith(double opening, double cashAmount, double cardAmount, QList<ShiftPaymentTotal> sales,
                QList<ShiftClosingAmount> declared = {})
{
    Shift s = closedShift();
    s.startAmount = opening;
    s.cashAmount = cashAmount;
    s.cardAmount = cardAmount;
    s.payments = sales;
    s.amounts = declared;
    return s;
}

// closed picks the kind of report independently of the shift's own fields, so a caller wanting an
// open report must pass false and also clear what an open shift lacks. The default deposits and
// outflows are those of the sample day.
DecodedDocument printed(bool closed, const Shift& shift, double deposits = 250, double outflows = 120)
{
    const DecodedDocument decoded = DecodedDocument::decode(buildShiftReportTicket(
        closed, printer(PrinterPaperSize::mm80), restaurant(), shift, QStringLiteral("Caja principal"), deposits, outflows, now()));
    if (!decoded.error.isEmpty())
        qFatal("report does not decode: %s", qPrintable(decoded.error));
    return decoded;
}

// Finds a line by its beginning and returns all of its words. A missing line gives an empty
// string, so comparing with the full expected text also fails when the line is absent.
QString row(const DecodedDocument& report, const QString& label)
{
    const DecodedItem* line = report.lineStartingWith(label);
    return line ? line->words() : QString();
}

} // namespace

// The printed cash closing: its figures, each computed once, and the
// report a reader sees.
class TestShiftReportLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figures_data()
    {
        QTest::addColumn<Shift>("shift");
        QTest::addColumn<double>("deposits");
        QTest::addColumn<double>("outflows");
        // Money columns hold cents, so 140000 is 1400.00. Qt Test requires the exact column type,
        // which is why the rows wrap their numbers in qint64() and write 250.0 for a double.
        QTest::addColumn<qint64>("cashSales");
        QTest::addColumn<qint64>("sales");
        QTest::addColumn<qint64>("theoreticalCash");
        QTest::addColumn<qint64>("expectedTotal");
        QTest::addColumn<QList<MethodAmount>>("differences");
        QTest::addColumn<qint64>("totalDifference");
        // Theoretical cash is opening + cash sales + deposits - outflows: 500 + 1400 + 250 - 120 =
        // 2030. Adding the 1213 of card sales gives the expected 3243. The declared 2010 in cash
        // is 20 short, the card amount matches.
        QTest::newRow("sample day") << closedShift() << 250.0 << 120.0 << qint64(140000) << qint64(261300) << qint64(203000)
                                    << qint64(324300) << QList<MethodAmount>{{"Efectivo", -2000}, {"Tarjeta", 0}} << qint64(-2000);
        // Nothing declared: the posted cash and card amounts are compared.
        QTest::newRow("theoretical cash")
            << shiftWith(500, 1200, 0, {{1200, "Efectivo"}}) << 100.0 << 300.0 << qint64(120000) << qint64(120000)
            << qint64(150000) << qint64(150000) << QList<MethodAmount>{} << qint64(-30000);
        // Cash sales come from the sales by method: an open shift has no
        // cash amount posted yet.
        QTest::newRow("open shift, nothing posted yet")
            << shiftWith(500, 0, 0, {{800, "Efectivo"}, {300, "Tarjeta"}, {150, "Transferencia"}}) << 0.0 << 0.0
            << qint64(80000) << qint64(125000) << qint64(130000) << qint64(175000) << QList<MethodAmount>{} << qint64(-175000);
        // With an empty sales list the posted amounts serve as sales too: 1200 + 400 = 1600. The
        // expected total also holds the opening 500, hence 1600 - 2100 = -500.
        QTest::newRow("no sales by method: the posted amounts")
            << shiftWith(500, 1200, 400, {}) << 0.0 << 0.0 << qint64(120000) << qint64(160000) << qint64(170000)
            << qint64(210000) << QList<MethodAmount>{} << qint64(-50000);
        // Each difference under its own method, wherever it is declared.
        QTest::newRow("declared in another order")
            << shiftWith(500, 1400, 1213, {{1400, "Efectivo"}, {1213, "Tarjeta"}}, {{1213, "Tarjeta"}, {2010, "Efectivo"}})
            << 250.0 << 120.0 << qint64(140000) << qint64(261300) << qint64(203000) << qint64(324300)
            << QList<MethodAmount>{{"Tarjeta", 0}, {"Efectivo", -2000}} << qint64(-2000);
        // 0 + 100 - 120 = -20 is not raised to zero here. Declaring 0 therefore gives a surplus of
        // 0 - (-20) = 20.
        QTest::newRow("negative theoretical cash is kept")
            << shiftWith(0, 100, 0, {{100, "Efectivo"}}, {{0, "Efectivo"}}) << 0.0 << 120.0 << qint64(10000) << qint64(10000)
            << qint64(-2000) << qint64(-2000) << QList<MethodAmount>{{"Efectivo", 2000}} << qint64(2000);
        // Two sales totals of the cash method: the drawer is counted once.
        QTest::newRow("cash method twice in the sales")
            << shiftWith(500, 0, 0, {{600, "Efectivo"}, {400, "Efectivo"}, {200, "Tarjeta"}}, {{1500, "Efectivo"}, {200, "Tarjeta"}})
            << 0.0 << 0.0 << qint64(100000) << qint64(120000) << qint64(150000) << qint64(170000)
            << QList<MethodAmount>{{"Efectivo", 0}, {"Tarjeta", 0}} << qint64(0);
        // The expected 1500 is charged to the first cash line only: 1000 - 1500 = -500. The second
        // is compared with nothing and gives +500, so the total comes to 0 and the drawer is not
        // expected twice.
        QTest::newRow("cash method declared twice")
            << shiftWith(500, 0, 0, {{1000, "Efectivo"}}, {{1000, "Efectivo"}, {500, "Efectivo"}}) << 0.0 << 0.0
            << qint64(100000) << qint64(100000) << qint64(150000) << qint64(150000)
            << QList<MethodAmount>{{"Efectivo", -50000}, {"Efectivo", 50000}} << qint64(0);
        // A method that sold nothing is expected to hold 0, so the whole declared 50 is a surplus.
        QTest::newRow("declared method without sales")
            << shiftWith(0, 0, 0, {{100, "Efectivo"}}, {{100, "Efectivo"}, {50, "Vales"}}) << 0.0 << 0.0 << qint64(10000)
            << qint64(10000) << qint64(10000) << qint64(10000) << QList<MethodAmount>{{"Efectivo", 0}, {"Vales", 5000}}
            << qint64(5000);
        // As doubles 0.1 + 0.2 is not equal to 0.3. In cents it is 10 + 20 = 30, and the
        // difference is exactly 0.
        QTest::newRow("amounts with float noise")
            << shiftWith(0.1, 0.2, 0, {{0.2, "Efectivo"}}, {{0.3, "Efectivo"}}) << 0.0 << 0.0 << qint64(20) << qint64(20)
            << qint64(30) << qint64(30) << QList<MethodAmount>{{"Efectivo", 0}} << qint64(0);
    }
    void figures()
    {
        QFETCH(Shift, shift);
        QFETCH(double, deposits);
        QFETCH(double, outflows);
        QFETCH(qint64, cashSales);
        QFETCH(qint64, sales);
        QFETCH(qint64, theoreticalCash);
        QFETCH(qint64, expectedTotal);
        QFETCH(QList<MethodAmount>, differences);
        QFETCH(qint64, totalDifference);
        const ShiftReportFigures f = ShiftReportFigures::of(shift, deposits, outflows);
        // The conversion gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(qint64(f.cashSales), cashSales);
        QCOMPARE(qint64(f.sales), sales);
        QCOMPARE(qint64(f.theoreticalCash), theoreticalCash);
        QCOMPARE(qint64(f.expectedTotal), expectedTotal);
        // Order counts in this comparison: the differences follow the declared amounts, not the
        // sales.
        QCOMPARE(f.differences, differences);
        QCOMPARE(qint64(f.totalDifference()), totalDifference);
    }

    void closedReport()
    {
        const DecodedDocument report = printed(true, closedShift());
        QCOMPARE(report.lines()[1].words(), QStringLiteral("Cuadre de efectivo"));
        QCOMPARE(row(report, "Número de cierre"), QStringLiteral("Número de cierre de caja: 12"));
        QCOMPARE(row(report, "Tienda"), QStringLiteral("Tienda: La Cazuela de Doña Lupe"));
        QCOMPARE(row(report, "Lucía"), QStringLiteral("Lucía Hernández 16/12/2026 08:00 AM"));
        QCOMPARE(row(report, "Carlos"), QStringLiteral("Carlos Méndez 16/12/2026 10:10 PM"));
        QCOMPARE(row(report, "Efectivo teórico"), QStringLiteral("Efectivo teórico $2030.00"));
        QCOMPARE(row(report, "Cobros en efectivo"), QStringLiteral("Cobros en efectivo $1400.00"));
        QCOMPARE(row(report, "Ventas brutas"), QStringLiteral("Ventas brutas $2613.00"));
        QCOMPARE(row(report, "Ventas netas"), QStringLiteral("Ventas netas $2613.00"));
        QVERIFY(report.lineStartingWith(QStringLiteral("Ventas brutas"))->isBold());
        // The minus sign stands after the currency sign. The total is the sum of the rows checked
        // below, -20 and 0.
        QCOMPARE(row(report, "Descuadre total"), QStringLiteral("Descuadre total $-20.00"));

        const QStringList words = report.lineWords();
        const qsizetype declared = words.indexOf(QStringLiteral("Declarado por empleado"));
        QVERIFY(declared > 0);
        // + 2 skips the heading and the rule under it. The seven rows then run without a gap from
        // the declared amounts through the next heading to the differences, and each rule fills
        // the 48 columns of 80 mm paper.
        QCOMPARE(words.mid(declared + 2, 7),
                 (QStringList{"Efectivo $2010.00", "Tarjeta $1213.00", QString(48, u'-'), "Descuadre", QString(48, u'-'),
                              "Efectivo $-20.00", "Tarjeta $0.00"}));
        QVERIFY(words.contains(QStringLiteral("Firma del empleado")));
        QVERIFY(words.contains(QStringLiteral("Firma de recibido")));
        // Printing a closing report must not open the cash drawer.
        QCOMPARE(report.count(DecodedItem::Kind::pulse), 0);
    }

    void openReportEndsWithTheDeclaredHeadingAndTheDate()
    {
        Shift open = closedShift();
        open.amounts.clear();
        const DecodedDocument report = printed(false, open);
        QVERIFY(!report.lineStartingWith(QStringLiteral("Cerrado:")));
        QVERIFY(!report.lineStartingWith(QStringLiteral("Descuadre")));
        QVERIFY(!report.lineStartingWith(QStringLiteral("Firma")));
        const QStringList words = report.lineWords();
        const qsizetype declared = words.indexOf(QStringLiteral("Declarado por empleado"));
        // The date follows the heading's rule directly, so neither declared amounts nor a
        // difference section may come between them.
        QCOMPARE(words.mid(declared, 3), (QStringList{"Declarado por empleado", QString(48, u'-'), "16/12/2026 09:05 PM"}));
        QCOMPARE(report.lineStartingWith(QStringLiteral("16/12/2026 09:05 PM"))->align, TextAlign::right);
        const QList<DecodedItem>& items = report.items;
        QCOMPARE(items.last().kind, DecodedItem::Kind::cut);
        // This position is counted from the end, so adding or removing an item after the feed
        // shifts it, and the 7 has to change with it.
        QCOMPARE(items[items.size() - 7].kind, DecodedItem::Kind::feed);
        QCOMPARE(items[items.size() - 7].value, 2);
    }

    // No difference rows, but the total: the posted sales (1400 + 1213)
    // against the expected 2030 + 1213.
    void closedWithoutDeclaredAmountsShowsTheTotalDifference()
    {
        Shift closed = closedShift();
        closed.amounts.clear();
        const DecodedDocument report = printed(true, closed);
        QVERIFY(report.lineStartingWith(QStringLiteral("Cerrado:")));
        const QStringList words = report.lineWords();
        const qsizetype declared = words.indexOf(QStringLiteral("Declarado por empleado"));
        QVERIFY(declared > 0);
        // The two rules in a row mark the empty list of declared amounts; the second one already
        // belongs to the next heading.
        QCOMPARE(words.mid(declared, 6), (QStringList{"Declarado por empleado", QString(48, u'-'), QString(48, u'-'),
                                                      "Descuadre", QString(48, u'-'), "Descuadre total $-630.00"}));
        QVERIFY(report.lineStartingWith(QStringLiteral("Descuadre total"))->isBold());
        QVERIFY(report.lineStartingWith(QStringLiteral("Firma del empleado")));
    }

    void missingValues()
    {
        Shift sparse = closedShift();
        sparse.folio.reset();
        sparse.endAmount.reset();
        sparse.startTime.reset();
        sparse.endTime.reset();
        sparse.employeeClosed.reset();
        const DecodedDocument report = printed(true, sparse);
        // Without a folio the number falls back to another one of the shift, 31 in place of 12.
        QCOMPARE(row(report, "Número de cierre"), QStringLiteral("Número de cierre de caja: 31"));
        QCOMPARE(row(report, "Fondo de caja final"), QStringLiteral("Fondo de caja final $0.00"));
        // Without a start time the row keeps the name alone, with no placeholder for the date.
        QCOMPARE(row(report, "Lucía"), QStringLiteral("Lucía Hernández"));
        const QStringList words = report.lineWords();
        // With neither closing employee nor time, the row under the heading is still there but
        // blank, so the layout keeps its height.
        QCOMPARE(words[words.indexOf(QStringLiteral("Cerrado:")) + 1], QString());
    }

    // A drawer cannot hold less than nothing: its line prints 0.00, while
    // the differences count the shortfall.
    void negativeTheoreticalCashPrintsZero()
    {
        // Deposits and outflows are given explicitly, because the default deposit of 250 would
        // lift the theoretical cash to 230, above zero.
        const DecodedDocument report = printed(true, shiftWith(0, 100, 0, {{100, "Efectivo"}}, {{0, "Efectivo"}}), 0, 120);
        QCOMPARE(row(report, "Efectivo teórico"), QStringLiteral("Efectivo teórico $0.00"));
        QCOMPARE(row(report, "Descuadre total"), QStringLiteral("Descuadre total $20.00"));
        const QStringList words = report.lineWords();
        // indexOf matches whole rows, so the heading is found and not the total row that begins
        // with the same word. mid() yields an empty list if the row is missing, which fails the
        // comparison without reading out of range.
        QCOMPARE(words.mid(words.indexOf(QStringLiteral("Descuadre")) + 2, 1), QStringList{"Efectivo $20.00"});
    }
};

// The report is checked as bytes and text, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestShiftReportLayout)
#include "test_shift_report_layout.moc"
