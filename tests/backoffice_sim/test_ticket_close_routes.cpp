/*
 * Closes tickets over HTTP and checks the result from three sides: the open list, the ticket read
 * back as a Receipt, and the payment sums of the shift. There are two ways in: a PUT closes a
 * stored ticket, and a POST creates a sale that is closed from the start. The simulator is started
 * before and stopped after each test and data row, so the tests can rely on seed ticket 2 being
 * open. A shift is opened before the close whenever its sums are to be checked.
 */
#include "model/tickets/receipt.h"
#include "support/run_task.h"
#include "support/simulator_per_test.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The shift and the closing bodies must name the same terminal, or the payments would not be found
// in the shift that the tests read.
constexpr qint64 kTpv = 3;

// Keeps the order and repeats of its rows, so one method can be paid with twice, as a test below
// does.
QJsonArray payments(std::initializer_list<std::pair<double, QString>> rows)
{
    QJsonArray list;
    for (const auto& [amount, method] : rows)
        list.append(QJsonObject{{"amount", amount}, {"paymentMethod", method}});
    return list;
}

QJsonObject closeBody(const QJsonArray& paid)
{
    return {{"employeeId", 4}, {"tpvId", kTpv}, {"payments", paid}};
}

// One line of 2 at 95, which makes 190, the sum paid in the test of a new sale. Other tests
// replace single keys of this body.
QJsonObject newSaleBody(const QJsonArray& paid)
{
    return {{"employeeId", 4},         {"restaurantId", 1},     {"tpvId", kTpv},
            {"name", ""},              {"paymentMethod", "Efectivo"}, {"deliveryMethod", "Comer aquí"},
            {"comments", ""},          {"orderType", "Comer aquí"},
            {"items", QJsonArray{QJsonObject{{"articleId", 1}, {"saleFor", "UNIT"}, {"quantity", 2}, {"price", 95},
                                             {"modifiers", QJsonArray()}}}},
            {"payments", paid}};
}

// Takes the body by value, so the caller's object stays as it was. An undefined value takes the
// key out, while an empty array or a 0 is put in as sent.
QJsonObject with(QJsonObject body, const QString& key, const QJsonValue& value)
{
    if (value.isUndefined())
        body.remove(key);
    else
        body.insert(key, value);
    return body;
}

} // namespace

// Closing tickets as the back office does it: the ticket leaves the open
// list with its payments, and the shift of its terminal sums them.
class TestTicketCloseRoutes : public QObject {
    Q_OBJECT

    SimulatorPerTest m_sim;
    ApiClient& api() { return m_sim.api(); }
    BackOfficeData& data() { return m_sim.data(); }

    qint64 openShift()
    {
        // The starting 100 does not appear in the sums: payments of 200 and 10 in Efectivo give
        // 210.00, not 310.00.
        const QJsonObject body{{"restaurantId", 1}, {"employeeId", 4}, {"startAmount", 100}, {"tpvId", kTpv}};
        return runTask(api().post("/shifts", body)).dataObject().value("id").toInteger();
    }

    // Maps each payment method to the amount the shift reports. The amounts must be strings with
    // two decimals, since toString() gives an empty string for a JSON number. Tests compare the
    // whole map, so an unexpected method fails too.
    QMap<QString, QString> shiftSums(qint64 shiftId)
    {
        QMap<QString, QString> sums;
        const QJsonObject shift = runTask(api().get(QString("/shifts/%1").arg(shiftId))).dataObject();
        for (const QJsonValue& total : shift.value("payments").toArray()) {
            sums.insert(total.toObject().value("paymentMethod").toString(),
                        total.toObject().value("_sum").toObject().value("amount").toString());
        }
        return sums;
    }

    // Looks through restaurant 1 only, which is where the tickets of these tests belong.
    bool isOpen(qint64 ticketId)
    {
        const ApiResponse open = runTask(api().get("/tickets/open?restaurantId=1"));
        for (const QJsonValue& ticket : open.dataArray()) {
            if (ticket.toObject().value("id").toInteger() == ticketId)
                return true;
        }
        return false;
    }

private Q_SLOTS:
    // QtTest calls this before each test and each data row; if the start fails, that test is not
    // run.
    void init() { QVERIFY(m_sim.start()); }
    void cleanup() { m_sim.stop(); }

    void aClosedTicketLeavesTheOpenListAndCountsInTheShift()
    {
        const qint64 shift = openShift();
        // Shows that ticket 2 is in the list beforehand, so its absence after the close means
        // something.
        QVERIFY(isOpen(2));
        const ApiResponse closed = runTask(
            api().put("/tickets/2/close", closeBody(payments({{200, "Efectivo"}, {85.5, "Tarjeta"}, {10, "Efectivo"}}))));
        QCOMPARE(closed.status(), 200);
        QVERIFY(!isOpen(2));

        const Receipt receipt = Receipt::fromJson(runTask(api().get("/tickets/2")).dataObject());
        QCOMPARE(receipt.id, 2);
        QVERIFY(receipt.folio > 0);
        QCOMPARE(receipt.tpvId, std::optional<qint64>(kTpv));
        QCOMPARE(receipt.employee.id, 4);
        QVERIFY(receipt.closedAt.has_value());
        QCOMPARE(receipt.payments.size(), 3);
        // The payments keep the order in which they were sent, so index 1 is the Tarjeta payment.
        QCOMPARE(receipt.payments.at(1).amount, 85.5);
        QCOMPARE(receipt.payments.at(1).ticketId, 2);
        // The two Efectivo payments are added up: 200 + 10 = 210.00.
        QCOMPARE(shiftSums(shift), (QMap<QString, QString>{{"Efectivo", "210.00"}, {"Tarjeta", "85.50"}}));

        // A closed ticket is not closed again.
        const ApiResponse again = runTask(api().put("/tickets/2/close", closeBody(payments({{5, "Efectivo"}}))));
        QCOMPARE(again.status(), 400);
        // The refused 5 is not booked; otherwise the sum would read 215.00.
        QCOMPARE(shiftSums(shift).value("Efectivo"), QString("210.00"));
    }

    void aWeighedSaleCountsInTheShiftAsItsTicketAmounts()
    {
        // 0.750 kg of barbacoa at 420 per kilo, priced 315.00, and cheese.
        const qint64 shift = openShift();
        QJsonObject body = newSaleBody(payments({{200, "Efectivo"}, {127, "Tarjeta"}}));
        // Replaces the default line of the body. The option costs 12 and counts once, not times
        // the weight: 315 + 12 = 327, which is also 200 + 127.
        body.insert("items", QJsonArray{QJsonObject{{"articleId", 54}, {"saleFor", "WEIGHT"}, {"quantity", 0.75},
                                                    {"price", 315},
                                                    {"modifiers", QJsonArray{QJsonObject{{"modifierId", 3},
                                                                                         {"optionIds", QJsonArray{21}}}}}}});
        const ApiResponse created = runTask(api().post("/tickets/close", body));
        QCOMPARE(created.status(), 201);
        const QJsonObject closed = runTask(api().get(QString("/tickets/%1").arg(created.dataObject().value("id").toInteger()))).dataObject();
        QCOMPARE(closed.value("total").toString(), QString("327.00"));
        QCOMPARE(shiftSums(shift), (QMap<QString, QString>{{"Efectivo", "200.00"}, {"Tarjeta", "127.00"}}));
    }

    void aNewSaleIsCreatedClosed()
    {
        const qint64 shift = openShift();
        const qsizetype before = data().rows("tickets").size();
        const ApiResponse created = runTask(api().post("/tickets/close", newSaleBody(payments({{190, "Tarjeta"}}))));
        QCOMPARE(created.status(), 201);
        const qint64 id = created.dataObject().value("id").toInteger();
        // The row count is taken from the simulator's data, so it shows that exactly one ticket
        // was stored.
        QCOMPARE(data().rows("tickets").size(), before + 1);
        QVERIFY(!isOpen(id));
        const Receipt receipt = Receipt::fromJson(runTask(api().get(QString("/tickets/%1").arg(id))).dataObject());
        QCOMPARE(receipt.items.size(), 1);
        QCOMPARE(receipt.deliveryMethod, QString("Comer aquí"));
        QCOMPARE(shiftSums(shift), (QMap<QString, QString>{{"Tarjeta", "190.00"}}));
    }

    void refusedClosesKeepNothing_data()
    {
        QTest::addColumn<bool>("newSale");
        QTest::addColumn<QString>("key");
        // A QJsonValue column lets a row supply an array, a number or the undefined value.
        QTest::addColumn<QJsonValue>("value");
        // Each row spoils one key of an otherwise complete body. Here the key is present with an
        // empty array, whereas the new sale without payments loses the key altogether.
        QTest::newRow("close without payments") << false << "payments" << QJsonValue(QJsonArray());
        QTest::newRow("close with a payment of 0") << false << "payments" << QJsonValue(payments({{0, "Efectivo"}}));
        QTest::newRow("close by nobody") << false << "employeeId" << QJsonValue(999);
        QTest::newRow("close on no terminal") << false << "tpvId" << QJsonValue(999);
        QTest::newRow("new sale without payments") << true << "payments" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("new sale of an unknown article")
            << true << "items" << QJsonValue(QJsonArray{QJsonObject{{"articleId", 99999}, {"saleFor", "UNIT"}, {"quantity", 1}, {"price", 5}}});
        QTest::newRow("new sale with a method-less payment") << true << "payments" << QJsonValue(payments({{5, ""}}));
    }

    void refusedClosesKeepNothing()
    {
        QFETCH(bool, newSale);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        const qsizetype before = data().rows("tickets").size();
        const QJsonArray paid = payments({{50, "Efectivo"}});
        const ApiResponse refused =
            newSale ? runTask(api().post("/tickets/close", with(newSaleBody(paid), key, value)))
                    : runTask(api().put("/tickets/2/close", with(closeBody(paid), key, value)));
        // Any 4xx status will do, so the rows need not agree on one code.
        QVERIFY(refused.status() >= 400 && refused.status() < 500);
        QVERIFY(!refused.errorText(ApiResponse::kErrorKey).isEmpty());
        QCOMPARE(data().rows("tickets").size(), before);
        // Ticket 2 must still be open after the refused new sales too, not just after the refused
        // closes.
        QVERIFY(isOpen(2));
    }
};

// The test needs no GUI classes, so it runs on a plain QCoreApplication.
QTEST_GUILESS_MAIN(TestTicketCloseRoutes)
#include "test_ticket_close_routes.moc"
