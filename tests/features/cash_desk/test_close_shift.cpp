/*
 * Drives the close-shift controller from typed amounts to the request that ends the shift. Typing
 * is checked with a null repository, while the sending tests run the controller over the fixture's
 * simulator and read back the body it received. initCloseShift comes first in each test, because
 * it lays out one amount per payment method, in the order given, and that order is the one later
 * sent. A refused text blocks submitCloseShift until a valid one replaces it, and a successful
 * close blocks any further send.
 */
#include "support/run_task.h"
#include "support/shift_fixture.h"

#include "features/cash_desk/shift/presentation/close_shift_controller.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The order is part of the tests: index 1 must stay Tarjeta for countedAmounts, and the sent
// amounts are expected in this sequence.
const QList<PaymentMethod> kMethods{{1, "Efectivo"}, {2, "Tarjeta"}, {3, "Transferencia"}};

} // namespace

// The close-shift sheet's controller over the simulator.
class TestCloseShift : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countedAmounts_data()
    {
        // An empty refusal marks a text the field accepts. In refused rows the amount column is
        // not compared.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty is zero") << "" << 0.0 << "";
        QTest::newRow("decimal") << "1250.75" << 1250.75 << "";
        QTest::newRow("zero") << "0" << 0.0 << "";
        QTest::newRow("below zero") << "-1" << 0.0 << "Ingresa un valor mayor a 0.0";
        QTest::newRow("exponent") << "1e3" << 0.0 << "Solo puedes ingresar números";
        QTest::newRow("thousands separator") << "1,000" << 0.0 << "Solo puedes ingresar números";
        QTest::newRow("not a number") << "nan" << 0.0 << "Solo puedes ingresar números";
    }

    void countedAmounts()
    {
        QFETCH(QString, text);
        QFETCH(double, amount);
        QFETCH(QString, refusal);
        CloseShiftController controller{CloseShift(nullptr)};
        controller.initCloseShift(kMethods);
        // Starting from 10 tells a refused text from one stored as zero: after "-1" the amount is
        // still 10, while an empty text brings it down to 0.
        controller.setClosingAmountText(kMethods[1], "10");
        controller.setClosingAmountText(kMethods[1], text);
        const CloseShiftState& s = controller.state();
        // A refused text leaves the amount as it was.
        QCOMPARE(s.amounts[1].second, refusal.isEmpty() ? amount : 10.0);
        QCOMPARE(s.fieldErrors.value("Tarjeta"), refusal);
    }

    void theCloseGoesInTheMethodsOrderAndOnlyOnce()
    {
        ShiftFixture f;
        f.storePrefs();
        const qint64 id = f.openShift(100);
        CloseShiftController controller{CloseShift(f.repository)};
        controller.initCloseShift(kMethods);
        QCOMPARE(controller.state().printReport, true);
        // Filled in out of order and with Tarjeta left alone, so the body shows that the order
        // comes from kMethods and that an untouched method is sent as 0.
        controller.setClosingAmount(kMethods[2], 5);
        controller.setClosingAmount(kMethods[0], 90);
        controller.setFinalCashText("-3");
        // A refused field keeps the close from being sent.
        runTask(controller.submitCloseShift(3, id, 0, 0));
        QVERIFY(f.simulator().requestsTo("POST", QStringLiteral("/shifts/end/%1").arg(id)).isEmpty());
        controller.setFinalCashText("80");
        controller.togglePrintReport();
        // The last two arguments are card and then cash: 12.5 arrives as cardAmount and 40 as
        // cashAmount.
        runTask(controller.submitCloseShift(3, id, 12.5, 40));
        QCOMPARE(controller.state().status, SendFormStatus::success);
        QCOMPARE(controller.state().closedShift.id, id);
        QCOMPARE(controller.state().printReport, false);
        const QJsonObject body = f.lastBody("POST", QStringLiteral("/shifts/end/%1").arg(id));
        QCOMPARE(body.value("amounts").toArray(),
                 (QJsonArray{QJsonObject{{"amount", 90}, {"paymentMethod", "Efectivo"}},
                             QJsonObject{{"amount", 0}, {"paymentMethod", "Tarjeta"}},
                             QJsonObject{{"amount", 5}, {"paymentMethod", "Transferencia"}}}));
        QCOMPARE(body.value("endAmount").toDouble(), 80.0);
        QCOMPARE(body.value("cardAmount").toDouble(), 12.5);
        QCOMPARE(body.value("cashAmount").toDouble(), 40.0);
        // Once closed, pressing again sends nothing.
        runTask(controller.submitCloseShift(3, id, 12.5, 40));
        QCOMPARE(f.simulator().requestsTo("POST", QStringLiteral("/shifts/end/%1").arg(id)).size(), 1);
    }

    void withoutMethodsTheAmountsAreEmptyAndARefusalKeepsTheSheet()
    {
        ShiftFixture f;
        f.storePrefs();
        const qint64 id = f.openShift(100);
        f.simulator().setFault("POST", "/shifts/end/{id}", SimFault::raw(400, "No autorizado", "text/plain"));
        CloseShiftController controller{CloseShift(f.repository)};
        controller.initCloseShift({});
        runTask(controller.submitCloseShift(3, id, 0, 0));
        QCOMPARE(controller.state().status, SendFormStatus::failure);
        QCOMPARE(controller.state().message, QStringLiteral("No autorizado"));
        // A refused close leaves the stored current shift in place, so the same id can be
        // submitted again.
        QCOMPARE(f.storedCurrentShiftId(), id);
        f.simulator().clearFaults();
        runTask(controller.submitCloseShift(3, id, 0, 0));
        QCOMPARE(controller.state().status, SendFormStatus::success);
        QCOMPARE(f.lastBody("POST", QStringLiteral("/shifts/end/%1").arg(id)).value("amounts").toArray(), QJsonArray{});
    }
};

QTEST_GUILESS_MAIN(TestCloseShift)
#include "test_close_shift.moc"
