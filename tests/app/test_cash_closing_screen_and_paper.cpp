/*
 * Feeds the same shift, deposits and outflows to the cash closing view and to the printed shift
 * report, and compares the amounts they show. onScreen() reads them from the view's labels and
 * onPaper() from the decoded ticket, both into maps under the same names. The test then checks
 * each map against the amounts a row expects to agree and those it expects to differ.
 */
#include "core/money/cents.h"
#include "features/cash_desk/shift/presentation/cash_closing_view.h"
#include "features/printing/layouts/shift_report_layout.h"
#include "support/escpos_decoder.h"
#include "support/print_samples.h"

#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

using namespace PrintSamples;

namespace {

// The figures of one shift's cash closing by name: a single figure as its
// amount ("$1450.00"), a row under a payment method as the method and its
// amount ("Tarjeta $200.00"). The names are the screen's rows.
using Figures = QMap<QString, QString>;

// Where the closing on screen and the printed one differ on purpose: what
// each shows.
struct Apart {
    QString screen;
    QString paper;
    // QCOMPARE needs it to compare what was read with what a row expects.
    bool operator==(const Apart&) const = default;
};
using AllApart = QMap<QString, Apart>;

// Tells the numbered rows of a payment method from single figures: "sales0" and "difference12"
// match, "netSales" and "totalDifference" do not.
bool isMethodRow(const QString& name)
{
    static const QRegularExpression rows(QStringLiteral("^(sales|declared|difference)\\d+$"));
    return rows.match(name).hasMatch();
}

Employee withCashClosing()
{
    Employee e;
    e.id = 3;
    e.name = QStringLiteral("Lucía Hernández");
    e.viewCashClosing = true;
    return e;
}

// Starts from the sample closed shift and replaces only the figures the cases turn on. The cash
// and card amounts are given apart from the sales by method, so a case can leave the sales empty
// and still have posted amounts.
Shift shiftOf(double opening, double cashAmount, double cardAmount, QList<ShiftPaymentTotal> sales,
              QList<ShiftClosingAmount> declared)
{
    Shift s = closedShift();
    s.startAmount = opening;
    s.cashAmount = cashAmount;
    s.cardAmount = cardAmount;
    s.payments = sales;
    s.amounts = declared;
    return s;
}

// The closing as the closed-shift page shows it.
Figures onScreen(const Shift& shift, double deposits, double outflows)
{
    CashClosingView view;
    // The view takes deposits and outflows in cents, while the report builder in onPaper() takes
    // the same doubles as they are.
    view.present({.isClosed = true,
                  .shift = shift,
                  .deposits = money::toCents(deposits),
                  .outflows = money::toCents(outflows),
                  .employee = withCashClosing()});
    Figures figures;
    // The labels are found by object name alone, so a figure is picked up as soon as its label's
    // name ends in "Value". Renaming such a label in the view drops it from the map.
    for (QLabel* value : view.findChildren<QLabel*>()) {
        QString name = value->objectName();
        if (!name.endsWith(QStringLiteral("Value")))
            continue;
        // Five is the length of "Value": "cashSalesValue" becomes "cashSales".
        name.chop(5);
        const QLabel* label = view.findChild<QLabel*>(name + QStringLiteral("Label"));
        // A method row takes the text of its partner label in front, giving "Tarjeta $200.00", so
        // that the method's name is compared along with the amount.
        figures.insert(name, isMethodRow(name) && label ? label->text() + QLatin1Char(' ') + value->text() : value->text());
    }
    return figures;
}

// The closing as the printed report of a closed shift reads, under the
// screen's names.
Figures onPaper(const Shift& shift, double deposits, double outflows)
{
    // Decodes the ticket's bytes back into lines, so that the comparison is with what the printer
    // would be sent and not with the figures the layout was given.
    const DecodedDocument report = DecodedDocument::decode(buildShiftReportTicket(
        true, printer(PrinterPaperSize::mm80), restaurant(), shift, QStringLiteral("Caja principal"), deposits, outflows, now()));
    // QVERIFY returns from the function without a value, which a function that returns figures
    // cannot do, so an undecodable report ends the whole run.
    if (!report.error.isEmpty())
        qFatal("report does not decode: %s", qPrintable(report.error));
    const QStringList words = report.lineWords();
    // The amount is the last word of the line: "Fondo de caja final $500.00" gives "$500.00".
    const auto amountOf = [](const QString& row) { return row.section(QLatin1Char(' '), -1); };
    const QList<std::pair<QString, QString>> single{
        {QStringLiteral("startAmount"), QStringLiteral("Fondo de caja anterior")},
        {QStringLiteral("endAmount"), QStringLiteral("Fondo de caja final")},
        {QStringLiteral("cashSales"), QStringLiteral("Cobros en efectivo")},
        {QStringLiteral("deposits"), QStringLiteral("Depositado")},
        {QStringLiteral("outflows"), QStringLiteral("Pagos/Salidas")},
        {QStringLiteral("expectedCash"), QStringLiteral("Efectivo teórico")},
        {QStringLiteral("grossSales"), QStringLiteral("Ventas brutas")},
        {QStringLiteral("netSales"), QStringLiteral("Ventas netas")},
        {QStringLiteral("totalDifference"), QStringLiteral("Descuadre total")}};
    Figures figures;
    for (const auto& [name, label] : single) {
        // A line that is not found leaves its name out of the map. Looking it up later gives an
        // empty string, which fails against an expected amount.
        if (const DecodedItem* line = report.lineStartingWith(label + QLatin1Char(' ')))
            figures.insert(name, amountOf(line->words()));
    }
    // The rows under a heading, each "method $amount", up to the next rule.
    const auto rowsAfter = [&](qsizetype from, const QString& prefix) {
        // A start of -1, for a heading that was not found, reads nothing. Otherwise the rows are
        // numbered from 0 as on screen, until a rule, a line without an amount or the total of the
        // differences ends the block.
        for (qsizetype i = from, n = 0; i >= 0 && i < words.size(); ++i, ++n) {
            if (words[i].startsWith(QLatin1Char('-')) || !words[i].contains(QLatin1Char('$'))
                || words[i].startsWith(QStringLiteral("Descuadre total")))
                break;
            figures.insert(prefix + QString::number(n), words[i]);
        }
    };
    // The sales by method have no heading of their own here: they are read from the line after the
    // net sales. The search compares whole lines, so the net amount read above is put back behind
    // its label.
    const qsizetype net = words.indexOf(QStringLiteral("Ventas netas ") + figures.value(QStringLiteral("netSales")));
    rowsAfter(net < 0 ? -1 : net + 1, QStringLiteral("sales"));
    // Reading starts at the second line below the heading and passes over the one between, as it
    // does for the differences.
    const qsizetype declared = words.indexOf(QStringLiteral("Declarado por empleado"));
    rowsAfter(declared < 0 ? -1 : declared + 2, QStringLiteral("declared"));
    // Only a line that is exactly this word matches, so "Descuadre total" with its amount is not
    // taken for the heading.
    const qsizetype differences = words.indexOf(QStringLiteral("Descuadre"));
    rowsAfter(differences < 0 ? -1 : differences + 2, QStringLiteral("difference"));
    return figures;
}

} // namespace

// The macros let these maps be test columns. The alias is needed as well: written out, the map
// type has a comma, which the macro would read as a second argument.
Q_DECLARE_METATYPE(Figures)
Q_DECLARE_METATYPE(AllApart)

// One shift's cash closing on screen and on paper, fed the same shifts: they
// show the same figures, but where each follows a rule of its own.
class TestCashClosingScreenAndPaper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the input and two lists of expected figures. With a card method in two
    // entries, 200 and 300, declaring 450 gives 450 - 500 = -50. Without sales by method the
    // screen expects 500 + 0 in the drawer and finds 1200 declared, 700 over, while the paper
    // expects 500 + 700 and finds no difference. With 100 in sales and 120 paid out the drawer
    // stands at -20, so declaring 0 counts as 20 over.
    void theScreenAndThePaperAgree_data()
    {
        QTest::addColumn<Shift>("shift");
        QTest::addColumn<double>("deposits");
        QTest::addColumn<double>("outflows");
        QTest::addColumn<Figures>("agreed");
        // Keyed by figure, the screen's text first and the paper's second; empty where the two
        // must not differ.
        QTest::addColumn<AllApart>("apart");

        // Both cash methods count towards the drawer: 500 + 600 + 400 - 50 = 1450, which is what
        // was declared under the first one, so its difference is zero.
        QTest::newRow("two cash methods")
            << shiftOf(500, 1000, 200,
                       {{600, "Efectivo"}, {400, "Efectivo dólares"}, {200, "Tarjeta"}},
                       {{1450, "Efectivo"}, {200, "Tarjeta"}})
            << 0.0 << 50.0
            << Figures{{"startAmount", "$500.00"}, {"endAmount", "$500.00"}, {"cashSales", "$1000.00"},
                       {"deposits", "$0.00"}, {"outflows", "$50.00"}, {"expectedCash", "$1450.00"},
                       {"grossSales", "$1200.00"}, {"netSales", "$1200.00"}, {"sales0", "Efectivo $600.00"},
                       {"sales1", "Efectivo dólares $400.00"}, {"sales2", "Tarjeta $200.00"},
                       {"declared0", "Efectivo $1450.00"}, {"declared1", "Tarjeta $200.00"},
                       {"difference0", "Efectivo $0.00"}, {"difference1", "Tarjeta $0.00"},
                       {"totalDifference", "$0.00"}}
            << AllApart{};
        // Its difference is against every sale of the method.
        QTest::newRow("a method in two entries")
            << shiftOf(500, 300, 500, {{300, "Efectivo"}, {200, "Tarjeta"}, {300, "Tarjeta"}},
                       {{800, "Efectivo"}, {450, "Tarjeta"}})
            << 0.0 << 0.0
            << Figures{{"startAmount", "$500.00"}, {"cashSales", "$300.00"}, {"expectedCash", "$800.00"},
                       {"grossSales", "$800.00"}, {"sales0", "Efectivo $300.00"}, {"sales1", "Tarjeta $200.00"},
                       {"sales2", "Tarjeta $300.00"}, {"declared0", "Efectivo $800.00"},
                       {"declared1", "Tarjeta $450.00"}, {"difference0", "Efectivo $0.00"},
                       {"difference1", "Tarjeta $-50.00"}, {"totalDifference", "$-50.00"}}
            << AllApart{};
        // The screen reads the sales by method alone; the paper falls back on
        // the shift's posted cash and card amounts.
        QTest::newRow("no sales by method")
            << shiftOf(500, 700, 100, {}, {{1200, "Efectivo"}, {100, "Tarjeta"}}) << 0.0 << 0.0
            << Figures{{"startAmount", "$500.00"}, {"deposits", "$0.00"}, {"outflows", "$0.00"},
                       {"declared0", "Efectivo $1200.00"}, {"declared1", "Tarjeta $100.00"},
                       {"difference1", "Tarjeta $100.00"}}
            << AllApart{{"cashSales", {"$0.00", "$700.00"}},
                        {"expectedCash", {"$500.00", "$1200.00"}},
                        {"grossSales", {"$0.00", "$800.00"}},
                        {"netSales", {"$0.00", "$800.00"}},
                        {"difference0", {"Efectivo $700.00", "Efectivo $0.00"}},
                        {"totalDifference", {"$800.00", "$0.00"}}};
        // The drawer's line shows 0.00; the differences count the shortfall.
        QTest::newRow("expected cash below zero")
            << shiftOf(0, 100, 0, {{100, "Efectivo"}}, {{0, "Efectivo"}}) << 0.0 << 120.0
            << Figures{{"startAmount", "$0.00"}, {"cashSales", "$100.00"}, {"outflows", "$120.00"},
                       {"expectedCash", "$0.00"}, {"grossSales", "$100.00"}, {"declared0", "Efectivo $0.00"},
                       {"difference0", "Efectivo $20.00"}, {"totalDifference", "$20.00"}}
            << AllApart{};
    }
    void theScreenAndThePaperAgree()
    {
        QFETCH(Shift, shift);
        QFETCH(double, deposits);
        QFETCH(double, outflows);
        QFETCH(Figures, agreed);
        QFETCH(AllApart, apart);
        const Figures screen = onScreen(shift, deposits, outflows);
        const Figures paper = onPaper(shift, deposits, outflows);
        for (auto it = agreed.cbegin(); it != agreed.cend(); ++it) {
            // Each side is checked against the expected text and not only against the other, so
            // two equal but wrong amounts fail, and so does a figure missing from both.
            QVERIFY2(screen.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("screen %1: %2").arg(it.key(), screen.value(it.key()))));
            QVERIFY2(paper.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("paper %1: %2").arg(it.key(), paper.value(it.key()))));
        }
        for (auto it = apart.cbegin(); it != apart.cend(); ++it) {
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            QCOMPARE((Apart{screen.value(it.key()), paper.value(it.key())}), it.value());
        }
        // Every figure the screen shows is one of the two lists.
        for (auto it = screen.cbegin(); it != screen.cend(); ++it) {
            // These three have no counterpart among the names that onPaper() fills in.
            if (it.key() == QStringLiteral("closingNumber") || it.key() == QStringLiteral("openedBy")
                || it.key() == QStringLiteral("closedBy"))
                continue;
            // A figure in neither list still passes if the paper shows the same text, as the final
            // cash fund does in the rows that do not name it. A new figure on screen therefore
            // fails until it is matched on paper or listed as apart.
            QVERIFY2(agreed.contains(it.key()) || apart.contains(it.key()) || paper.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: screen %2, paper %3").arg(it.key(), it.value(), paper.value(it.key()))));
        }
    }
};

QTEST_MAIN(TestCashClosingScreenAndPaper)
#include "test_cash_closing_screen_and_paper.moc"
