/*
 * Checks the arithmetic of a cash closing against figures worked out by hand, in whole cents. A
 * table varies the sales and the declared amounts while the opening cash and the cash flows stay
 * the same, and a separate test takes the drawer below zero. The figures come from a pure
 * calculation on a shift and its flows, so no store, clock or server is involved.
 */
#include "features/cash_desk/shift/domain/cash_closing_figures.h"

#include <QTest>

namespace {

using Sales = QList<ShiftPaymentTotal>;
using Declared = QList<ShiftClosingAmount>;
using CentsList = QList<money::Cents>;

// Ids are fixed at 1 because the tests tell flows apart by type, amount and the disabled mark.
CashFlow flow(CashFlowType type, double amount, bool disabled = false)
{
    return CashFlow{.id = 1, .shiftId = 1, .amount = amount, .type = type, .disabled = disabled};
}

} // namespace

// The sums of a cash closing, in cents, whatever the payment methods are.
class TestCashClosingFigures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void figures_data()
    {
        // The fixed part of the expected cash is 500.00 + 100.00 - 30.10 = 569.90; each row adds
        // its cash sales to that.
        QTest::addColumn<Sales>("sales");
        QTest::addColumn<Declared>("declared");
        QTest::addColumn<money::Cents>("cashSales");
        QTest::addColumn<money::Cents>("nonCashSales");
        QTest::addColumn<money::Cents>("expectedCash");
        QTest::addColumn<money::Cents>("grossSales");
        QTest::addColumn<CentsList>("differences");
        QTest::addColumn<money::Cents>("totalDifference");
        // Every row: 500.00 opening cash, 100.00 deposited, 30.10 taken out.

        QTest::newRow("cash and card, counted right")
            << Sales{{240.5, "Efectivo"}, {99.9, "Tarjeta"}} << Declared{{810.4, "Efectivo"}, {99.9, "Tarjeta"}}
            << money::Cents(24050) << money::Cents(9990) << money::Cents(81040) << money::Cents(34040)
            << CentsList{0, 0} << money::Cents(0);
        QTest::newRow("no sales: the drawer still holds its cash")
            << Sales{} << Declared{{569.9, "Efectivo"}} << money::Cents(0) << money::Cents(0) << money::Cents(56990)
            << money::Cents(0) << CentsList{0} << money::Cents(0);
        // The card was declared 10.00 short, 140 against 150, so its difference is negative.
        QTest::newRow("no cash entry: card sales only")
            << Sales{{150, "Tarjeta"}} << Declared{{569.9, "Efectivo"}, {140, "Tarjeta"}} << money::Cents(0)
            << money::Cents(15000) << money::Cents(56990) << money::Cents(15000) << CentsList{0, -1000}
            << money::Cents(-1000);
        // Both names count as cash: 100.00 + 50.05 = 150.05 and 569.90 + 150.05 = 719.95. The
        // single declared 720.00 is compared with that whole sum, which leaves 5 cents over.
        QTest::newRow("two cash entries, any letter case, counted once each")
            << Sales{{100, "Efectivo"}, {50.05, "EFECTIVO dólares"}, {10, "Tarjeta"}}
            << Declared{{720, "Efectivo"}, {10, "Tarjeta"}} << money::Cents(15005) << money::Cents(1000)
            << money::Cents(71995) << money::Cents(16005) << CentsList{5, 0} << money::Cents(5);
        QTest::newRow("declared method without sales: its amount is its difference")
            << Sales{{20, "Efectivo"}} << Declared{{589.9, "Efectivo"}, {35, "Vales"}} << money::Cents(2000)
            << money::Cents(0) << money::Cents(58990) << money::Cents(2000) << CentsList{0, 3500}
            << money::Cents(3500);
        // With no declared entry the list of differences is empty, yet the total still misses
        // everything expected: 570.00 in cash and 0.20 by card. The total is therefore not just
        // the sum of the list.
        QTest::newRow("nothing declared") << Sales{{0.1, "Efectivo"}, {0.2, "Tarjeta"}} << Declared{}
                                          << money::Cents(10) << money::Cents(20) << money::Cents(57000)
                                          << money::Cents(30) << CentsList{} << money::Cents(-57020);
    }

    void figures()
    {
        QFETCH(Sales, sales);
        QFETCH(Declared, declared);
        const Shift shift{.id = 1, .startAmount = 500, .amounts = declared, .payments = sales};
        // Only 60 + 40 and 30.10 may count. The two disabled flows of 999 and the one without a
        // type are there to spoil the sums if they were let in.
        const QList<CashFlow> flows{flow(CashFlowType::deposit, 60), flow(CashFlowType::deposit, 40),
                                    flow(CashFlowType::outflow, 30.1), flow(CashFlowType::outflow, 999, true),
                                    flow(CashFlowType::deposit, 999, true), flow(CashFlowType::none, 5)};
        const CashClosingFigures f = CashClosingFigures::of(shift, flows);
        QCOMPARE(f.deposits, money::Cents(10000));
        QCOMPARE(f.outflows, money::Cents(3010));
        QTEST(f.cashSales, "cashSales");
        QTEST(f.nonCashSales, "nonCashSales");
        QTEST(f.expectedCash, "expectedCash");
        QTEST(f.grossSales, "grossSales");
        QTEST(f.differences, "differences");
        QTEST(f.totalDifference, "totalDifference");
    }

    void expectedCashMayFallBelowZero()
    {
        const Shift shift{.id = 1, .startAmount = 10, .amounts = {{0, "Efectivo"}}};
        // This form takes deposits and outflows already summed, in cents: 10.00 + 0 - 30.00 =
        // -20.00.
        const CashClosingFigures f = CashClosingFigures::of(shift, 0, 3000);
        QCOMPARE(f.expectedCash, money::Cents(-2000));
        // Declaring 0 against -20.00 is a surplus of 20.00, so the sign must survive the
        // subtraction.
        QCOMPARE(f.differences, CentsList{2000});
    }
};

QTEST_GUILESS_MAIN(TestCashClosingFigures)
#include "test_cash_closing_figures.moc"
