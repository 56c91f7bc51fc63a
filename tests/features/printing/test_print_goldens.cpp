/*
 * Renders the sample documents through their layouts on both paper sizes and compares the bytes
 * with stored golden files. layouts() pairs each name with a function that builds its bytes; the
 * data function crosses the names with the sizes, and the test looks the name up again to build
 * them. The bytes are then decoded, which checks what a comparison alone can't: that they parse,
 * and that the text keeps to one code page.
 */
#include "features/printing/layouts/cash_flow_slip_layout.h"
#include "features/printing/layouts/drawer_command.h"
#include "features/printing/layouts/kitchen_order_layout.h"
#include "features/printing/layouts/receipt_layout.h"
#include "features/printing/layouts/shift_report_layout.h"
#include "features/printing/layouts/test_receipt_layout.h"
#include "support/escpos_decoder.h"
#include "support/golden_file.h"
#include "support/print_samples.h"

#include <QTest>

#include <functional>

// addColumn and QFETCH find a column's type through Qt's metatype system, so the enum has to be
// declared to it.
Q_DECLARE_METATYPE(PrinterPaperSize)

namespace {

using Layout = std::function<QByteArray(PrinterPaperSize)>;

// Every document of the sample day, as each layout prints it on a paper size.
const QList<std::pair<QString, Layout>>& layouts()
{
    using namespace PrintSamples;
    // A name is both the test's lookup key and the start of the golden file's name, so two entries
    // must not share one. The lambdas put off building until a row runs.
    static const QList<std::pair<QString, Layout>> all{
        {"kitchen-order", [](PrinterPaperSize paper) { return buildKitchenOrderTicket(kitchenOrder(paper), now()); }},
        {"receipt", [](PrinterPaperSize paper) { return buildReceiptTicket(sale(paper), restaurant(), now()); }},
        {"bill", [](PrinterPaperSize paper) { return buildReceiptTicket(billToPay(paper), restaurant(), now()); }},
        {"sub-bill", [](PrinterPaperSize paper) { return buildReceiptTicket(subBill(paper), restaurant(), now()); }},
        // The deposit's slip, then the outflow's.
        {"cash-flow-slip",
         [](PrinterPaperSize paper) {
             const QString employee = QStringLiteral("Lucía Hernández");
             const QString tpv = QStringLiteral("Caja principal");
             return buildCashFlowTicket(deposit(), employee, printer(paper), tpv, now())
                 + buildCashFlowTicket(outflow(), employee, printer(paper), tpv, now());
         }},
        {"shift-report",
         [](PrinterPaperSize paper) {
             return buildShiftReportTicket(true, printer(paper), restaurant(), closedShift(), QStringLiteral("Caja principal"),
                                           250, 120, now());
         }},
        // Closed with nothing declared: the total difference alone.
        {"shift-report-undeclared",
         [](PrinterPaperSize paper) {
             // Only the amounts are emptied, on a local copy, so this entry and the one above
             // differ in nothing else they pass.
             Shift shift = closedShift();
             shift.amounts.clear();
             return buildShiftReportTicket(true, printer(paper), restaurant(), shift, QStringLiteral("Caja principal"),
                                           250, 120, now());
         }},
        {"test-receipt", [](PrinterPaperSize paper) { return buildTestReceipt(paper, PaperCutMode::full, now()); }},
        {"drawer-pulse", [](PrinterPaperSize paper) { return buildOpenDrawerCommand({printer(paper)}); }},
    };
    return all;
}

} // namespace

// Each layout's bytes for the sample day, compared byte for byte with the
// files under tests/data/escpos/ (see support/golden_file.h to rewrite them).
class TestPrintGoldens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matchesGoldenFile_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<PrinterPaperSize>("paper");
        for (const auto& [name, build] : layouts()) {
            for (const PrinterPaperSize paper : {PrinterPaperSize::mm58, PrinterPaperSize::mm80}) {
                const QString file = name + QLatin1Char('-') + label(paper);
                QTest::newRow(qPrintable(file)) << name << paper;
            }
        }
    }
    void matchesGoldenFile()
    {
        QFETCH(QString, layout);
        QFETCH(PrinterPaperSize, paper);
        // The rows are made from this same list, so the search always finds its entry.
        const auto found = std::find_if(layouts().cbegin(), layouts().cend(), [&](const auto& entry) { return entry.first == layout; });
        const QByteArray bytes = found->second(paper);
        const QString difference = GoldenFile::compare(layout + QLatin1Char('-') + label(paper), bytes);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        const DecodedDocument decoded = DecodedDocument::decode(bytes);
        QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
        // The pulse is a bare command without reset or text, so the checks below don't apply to
        // it.
        if (layout == QLatin1String("drawer-pulse"))
            return;
        // Every document resets the printer and writes its text in the code
        // page that holds Spanish.
        QVERIFY(decoded.startsWithReset);
        // first() must not be called on an empty list, so this check comes before it.
        QVERIFY(!decoded.codeTables.isEmpty());
        QCOMPARE(decoded.codeTables.first(), 16);
        // No other table may be selected later on: 16, 16 passes as 2 of 2, while 16, 0 would give
        // 1 of 2.
        QCOMPARE(decoded.codeTables.count(16), decoded.codeTables.size());
    }
};

QTEST_GUILESS_MAIN(TestPrintGoldens)
#include "test_print_goldens.moc"
