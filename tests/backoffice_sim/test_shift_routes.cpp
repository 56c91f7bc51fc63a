/*
 * Drives the shift and cash flow routes of a simulated back office over its HTTP API and checks
 * both the raw JSON and what the terminal's own readers make of it. Small builders produce a valid
 * request body, which a test sends as is or spoils in one field. A simulator is started before
 * each test and stopped after it, so row counts, ids and closing numbers can be asserted as exact
 * values. Within a test the order of calls matters: a shift must be opened before it can gather
 * sales, take cash flows or be ended.
 */
#include "model/cash/cash_flow.h"
#include "model/cash/shift.h"
#include "support/run_task.h"
#include "support/simulator_per_test.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

namespace {

// The start amount is a QJsonValue rather than a double so that a row can send a wrong type, such
// as the text "150.00", through the same builder.
QJsonObject openBody(qint64 tpvId = 1, const QJsonValue& startAmount = 150.5, qint64 restaurantId = 1)
{
    return {{"restaurantId", restaurantId}, {"employeeId", 4}, {"startAmount", startAmount}, {"tpvId", tpvId}};
}

// Complete and acceptable as it stands; the refusal rows take away or replace one field of it.
// Amounts go out as JSON numbers, although the server gives them back as text with two decimals.
QJsonObject endBody()
{
    return {{"endAmount", 320.0},
            {"cashAmount", 170.3},
            {"cardAmount", 50.2},
            {"employeeId", 2},
            {"amounts", QJsonArray{QJsonObject{{"amount", 320.0}, {"paymentMethod", "Efectivo"}},
                                   QJsonObject{{"amount", 50.2}, {"paymentMethod", "Tarjeta"}}}}};
}

QJsonObject flowBody(qint64 shiftId, const QJsonValue& amount = 200.5, const QString& type = "deposit")
{
    return {{"shiftId", shiftId}, {"amount", amount}, {"type", type}, {"comments", "Cambio"}};
}

// The body is taken by value, so the edit touches a copy and the builder's result can be reused
// freely.
QJsonObject without(QJsonObject body, const QString& key)
{
    body.remove(key);
    return body;
}

// Inserting under an existing key replaces its value, which is how a valid field is turned into a
// bad one.
QJsonObject with(QJsonObject body, const QString& key, const QJsonValue& value)
{
    body.insert(key, value);
    return body;
}

// UTC with milliseconds, so the text ends in Z and compares without regard to the machine's time
// zone. A positive argument moves the time ahead: 3600 gives one hour from now.
QString isoNow(qint64 secondsLater = 0)
{
    return QDateTime::currentDateTimeUtc().addSecs(secondsLater).toString(Qt::ISODateWithMs);
}

// Builds a row for the simulator's store, not a request: the tests insert tickets directly, which
// lets them choose the status and closing time.
QJsonObject closedTicket(qint64 tpvId, const QString& closedAt, const QJsonArray& payments, const QString& status = "CLOSED")
{
    return {{"tpvId", tpvId}, {"restaurantId", 1}, {"status", status}, {"closedAt", closedAt}, {"payments", payments}};
}

// The amount may be text or a number, since the sales test mixes "100.10" and 0.2 to show that
// both are added up.
QJsonObject payment(const QJsonValue& amount, const QString& method)
{
    return {{"amount", amount}, {"paymentMethod", method}};
}

} // namespace

// Shifts and cash flows as the back office keeps them, read back with the
// terminal's own readers.
class TestShiftRoutes : public QObject {
    Q_OBJECT

    SimulatorPerTest m_sim;
    ApiClient& api() { return m_sim.api(); }
    BackOfficeData& data() { return m_sim.data(); }

    // Returns the new shift's id, or 0 if the opening was refused. QVERIFY cannot be used here
    // because on failure it returns without a value, so callers check the id themselves.
    qint64 openShift(qint64 tpvId = 1)
    {
        const ApiResponse opened = runTask(api().post("/shifts", openBody(tpvId)));
        if (opened.status() != 201)
            return 0;
        return opened.dataObject().value("id").toInteger();
    }
    QJsonObject shiftJson(qint64 id) { return runTask(api().get(QString("/shifts/%1").arg(id))).dataObject(); }

private Q_SLOTS:
    // Qt Test calls this before every test function and again for every data row. If the start
    // fails, the test body is not run.
    void init() { QVERIFY(m_sim.start()); }
    void cleanup() { m_sim.stop(); }

    void anOpenedShiftReadsBack()
    {
        // The seed holds no shifts, which the later row counts and the expected first id of 1
        // depend on.
        QCOMPARE(data().rows("shifts").size(), 0);
        const ApiResponse opened = runTask(api().post("/shifts", openBody()));
        QCOMPARE(opened.status(), 201);
        const qint64 id = opened.dataObject().value("id").toInteger();
        QVERIFY(id > 0);

        const QJsonObject json = shiftJson(id);
        // 150.5 was sent as a number and comes back as text padded to cents; Shift::fromJson turns
        // it into a double again below.
        QCOMPARE(json.value("startAmount").toString(), QString("150.50"));
        // The start time carries whole seconds and a Z, with no milliseconds.
        QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$")
                    .match(json.value("startTime").toString())
                    .hasMatch());
        // The employee record is embedded in the shift, and its pin must not travel with it.
        QVERIFY(!json.value("employee").toObject().contains("pin"));
        const Shift shift = Shift::fromJson(json);
        QCOMPARE(shift.id, id);
        QCOMPARE(shift.employee.name, QString("Diego Ramírez"));
        QCOMPARE(shift.tpvId, 1);
        QCOMPARE(shift.restaurantId, 1);
        QCOMPARE(shift.startAmount, 150.5);
        QVERIFY(!shift.endAmount);
        QVERIFY(!shift.employeeClosed);
        QVERIFY(shift.status != "CLOSED");
        // secsTo compares instants, so the UTC start and the local clock can be mixed. A minute of
        // slack covers the whole-second rounding and a slow run.
        QVERIFY(shift.startTime && qAbs(shift.startTime->secsTo(QDateTime::currentDateTime())) < 60);
        // The seed's closed ticket was closed before the shift began.
        QVERIFY(shift.payments.isEmpty());
        QVERIFY(shift.cashFlows.isEmpty());

        // The terminal now shows the open shift, and takes no second one.
        const QJsonArray listed = runTask(api().get("/tpv/1")).dataObject().value("shifts").toArray();
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(listed, (QJsonArray{QJsonObject{{"id", id}}}));
        const ApiResponse second = runTask(api().post("/shifts", openBody()));
        QCOMPARE(second.status(), 400);
        QCOMPARE(second.text(), QString(second.body()));
        QCOMPARE(second.errorText(ApiResponse::kErrorKey), QString("La terminal ya tiene un turno abierto"));
        QCOMPARE(data().rows("shifts").size(), 1);
        // Another terminal of the restaurant opens its own.
        QVERIFY(openShift(2) > id);
    }

    // Qt Test builds the rows once, before init() runs for the first of them, so they can use
    // fixed ids only and nothing obtained from the simulator.
    void refusedOpeningsKeepNothing_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("no start amount") << without(openBody(), "startAmount") << "Solicitud rechazada: body.startAmount: required";
        QTest::newRow("amount as text") << openBody(1, "150.00") << "Solicitud rechazada: body.startAmount: must be a number";
        QTest::newRow("negative amount") << openBody(1, -1) << "Solicitud rechazada: body.startAmount: must not be negative";
        QTest::newRow("no terminal") << without(openBody(), "tpvId") << "Solicitud rechazada: body.tpvId: required";
        QTest::newRow("fractional employee") << with(openBody(), "employeeId", 4.5) << "Solicitud rechazada: body.employeeId: must be an integer";
        QTest::newRow("unknown employee") << with(openBody(), "employeeId", 99) << "Solicitud rechazada: body.employeeId: names no employee";
        // Terminal 1 does not belong to restaurant 9 either, so this row also fixes which
        // complaint comes first: the restaurant's.
        QTest::newRow("unknown restaurant") << openBody(1, 10, 9) << "Solicitud rechazada: body.restaurantId: names no restaurant";
        // Terminal 4 exists but belongs to another restaurant than 1, so it gets past the lookup
        // that stops 99 in the next row and is refused with a different message. Both answers are
        // 400.
        QTest::newRow("terminal of another restaurant") << openBody(4) << "Terminal no encontrada";
        QTest::newRow("unknown terminal") << openBody(99) << "Solicitud rechazada: body.tpvId: names no terminal";
    }

    void refusedOpeningsKeepNothing()
    {
        QFETCH(QJsonObject, body);
        QFETCH(QString, error);
        const ApiResponse refused = runTask(api().post("/shifts", body));
        QCOMPARE(refused.status(), 400);
        QCOMPARE(refused.errorText(ApiResponse::kErrorKey), error);
        // A refusal carries the same text under both keys, so a reader of either one sees the
        // reason.
        QCOMPARE(refused.errorText(ApiResponse::kMessageKey), error);
        QCOMPARE(data().rows("shifts").size(), 0);
    }

    void salesAreSummedPerMethodOverTheShiftsTickets()
    {
        // The shift has to be open before the tickets are inserted, because their closing times
        // are taken from the clock and must not fall before its start.
        const qint64 id = openShift();
        QVERIFY(id > 0);
        // Money adds in cents: 100.10 + 0.20 is exactly 100.30.
        data().insert("tickets", closedTicket(1, isoNow(), {payment("100.10", "Efectivo"), payment(0.2, "Tarjeta")}));
        // With the ticket above, cash comes to 100.10 + 0.20 = 100.30 and card to 0.20 + 50 =
        // 50.20. The next three tickets must add nothing: one is another terminal's, one is still
        // open and one is cancelled.
        data().insert("tickets", closedTicket(1, isoNow(), {payment("0.20", "Efectivo"), payment(50, "Tarjeta")}));
        data().insert("tickets", closedTicket(2, isoNow(), {payment("999.00", "Efectivo")}));
        data().insert("tickets", closedTicket(1, isoNow(), {payment("999.00", "Efectivo")}, "OPEN"));
        data().insert("tickets", closedTicket(1, isoNow(), {payment("7.00", "Transferencia")}, "CANCELLED"));

        const QJsonObject json = shiftJson(id);
        const QJsonArray payments = json.value("payments").toArray();
        // Counting the "Transferencia" of the cancelled ticket would give a third entry here, and
        // either 999.00 would show in the cash sum.
        QCOMPARE(payments.size(), 2);
        QCOMPARE(payments.at(0).toObject(),
                 (QJsonObject{{"_sum", QJsonObject{{"amount", "100.30"}}}, {"paymentMethod", "Efectivo"}}));
        QCOMPARE(payments.at(1).toObject(),
                 (QJsonObject{{"_sum", QJsonObject{{"amount", "50.20"}}}, {"paymentMethod", "Tarjeta"}}));
        const Shift shift = Shift::fromJson(json);
        QCOMPARE(shift.payments.size(), 2);
        QCOMPARE(shift.payments.at(1).amount, 50.2);

        // After the close, later sales belong to no closed shift.
        QCOMPARE(runTask(api().post(QString("/shifts/end/%1").arg(id), endBody())).status(), 200);
        // An hour ahead puts the sale clearly after the close. Were it counted, cash would read
        // 140.30 instead of 100.30.
        data().insert("tickets", closedTicket(1, isoNow(3600), {payment("40.00", "Efectivo")}));
        QCOMPARE(shiftJson(id).value("payments").toArray(), payments);
    }

    void anEndedShiftIsClosedAndNumbered()
    {
        const qint64 id = openShift();
        QVERIFY(id > 0);
        const ApiResponse ended = runTask(api().post(QString("/shifts/end/%1").arg(id), endBody()));
        QCOMPARE(ended.status(), 200);
        QCOMPARE(ended.dataObject(), (QJsonObject{{"id", id}}));

        const QJsonObject json = shiftJson(id);
        QCOMPARE(json.value("endAmount").toString(), QString("320.00"));
        QCOMPARE(json.value("cashAmount").toString(), QString("170.30"));
        QCOMPARE(json.value("amounts").toArray().at(1).toObject(),
                 (QJsonObject{{"amount", "50.20"}, {"paymentMethod", "Tarjeta"}}));
        const Shift shift = Shift::fromJson(json);
        QCOMPARE(shift.status, QString("CLOSED"));
        QCOMPARE(shift.folio, std::optional<qint64>(1));
        QCOMPARE(shift.endAmount, std::optional<double>(320.0));
        QCOMPARE(shift.cardAmount, 50.2);
        // The shift was opened by employee 4 and ended by employee 2, so the two names show that
        // opener and closer are kept apart.
        QCOMPARE(shift.employeeClosed->name, QString("Carlos Méndez"));
        QCOMPARE(shift.amounts.size(), 2);
        QCOMPARE(shift.amounts.first().paymentMethod, QString("Efectivo"));
        // Equal times are accepted, since opening and closing can happen within the same second.
        QVERIFY(shift.endTime && *shift.endTime >= *shift.startTime);

        // The terminal record lists open shifts only, whereas /shifts/tpv/1 further down returns
        // closed ones as well.
        QCOMPARE(runTask(api().get("/tpv/1")).dataObject().value("shifts").toArray(), QJsonArray());
        const ApiResponse again = runTask(api().post(QString("/shifts/end/%1").arg(id), endBody()));
        QCOMPARE(again.status(), 400);
        QCOMPARE(again.errorText(ApiResponse::kErrorKey), QString("El turno ya está cerrado"));

        // The terminal opens its next shift; closings count per restaurant.
        const qint64 next = openShift();
        QVERIFY(next > id);
        QVERIFY(runTask(api().post(QString("/shifts/end/%1").arg(next), endBody())).isSuccess());
        QCOMPARE(Shift::fromJson(shiftJson(next)).folio, std::optional<qint64>(2));
        const qint64 open = openShift();
        // The list runs in opening order: the first closed shift, then next, then the one still
        // open.
        const QJsonArray ofTerminal = runTask(api().get("/shifts/tpv/1")).dataArray();
        QCOMPARE(ofTerminal.size(), 3);
        QCOMPARE(Shift::fromJson(ofTerminal.at(1).toObject()).id, next);
        QCOMPARE(ofTerminal.at(2).toObject().value("id").toInteger(), open);
        // A known terminal without shifts answers with an empty list; an unknown one is refused
        // with 404, as the last test shows.
        QCOMPARE(runTask(api().get("/shifts/tpv/2")).dataArray(), QJsonArray());
    }

    void refusedEndsLeaveTheShiftOpen_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("no amounts") << without(endBody(), "amounts") << "Solicitud rechazada: body.amounts: required";
        QTest::newRow("cash as text") << with(endBody(), "cashAmount", "170.30") << "Solicitud rechazada: body.cashAmount: must be a number";
        QTest::newRow("negative end") << with(endBody(), "endAmount", -5) << "Solicitud rechazada: body.endAmount: must not be negative";
        // The message names the failing element by its index, counted from 0.
        QTest::newRow("amount without method")
            << with(endBody(), "amounts", QJsonArray{QJsonObject{{"amount", 1}}}) << "Solicitud rechazada: body.amounts[0].paymentMethod: required";
        QTest::newRow("unknown employee") << with(endBody(), "employeeId", 99) << "Solicitud rechazada: body.employeeId: names no employee";
    }

    void refusedEndsLeaveTheShiftOpen()
    {
        QFETCH(QJsonObject, body);
        QFETCH(QString, error);
        const qint64 id = openShift();
        const ApiResponse refused = runTask(api().post(QString("/shifts/end/%1").arg(id), body));
        QCOMPARE(refused.status(), 400);
        QCOMPARE(refused.errorText(ApiResponse::kErrorKey), error);
        // Reading the shift back shows that a refused end changes nothing, not even the status.
        QCOMPARE(shiftJson(id).value("status").toString(), QString("OPEN"));
    }

    void cashFlowsAreCreatedListedAndDisabled()
    {
        const qint64 id = openShift();
        const ApiResponse deposit = runTask(api().post("/cashFlows", flowBody(id)));
        QCOMPARE(deposit.status(), 201);
        const CashFlow created = CashFlow::fromJson(deposit.dataObject());
        QCOMPARE(created.shiftId, id);
        QCOMPARE(created.amount, 200.5);
        QCOMPARE(created.type, CashFlowType::deposit);
        QCOMPARE(created.comments, QString("Cambio"));
        QVERIFY(!created.disabled);
        QCOMPARE(deposit.dataObject().value("amount").toString(), QString("200.50"));
        QVERIFY(runTask(api().post("/cashFlows", flowBody(id, 35, "outflow"))).isSuccess());

        // Deleting does not remove the record: it is marked disabled and returned, and it still
        // appears in the shift's list afterwards.
        const ApiResponse removed = runTask(api().del(QString("/cashFlows/%1").arg(created.id)));
        QCOMPARE(removed.status(), 200);
        QCOMPARE(CashFlow::fromJson(removed.dataObject()), created.disabledCopy());

        const QJsonArray listed = runTask(api().get(QString("/cashFlows/shift/%1").arg(id))).dataArray();
        QCOMPARE(listed.size(), 2);
        QVERIFY(CashFlow::fromJson(listed.at(0).toObject()).disabled);
        QCOMPARE(CashFlow::fromJson(listed.at(1).toObject()).type, CashFlowType::outflow);
        const Shift shift = Shift::fromJson(shiftJson(id));
        QCOMPARE(shift.cashFlows.size(), 2);
        QCOMPARE(shift.cashFlows.at(1).amount, 35.0);
        QCOMPARE(runTask(api().get(QString("/cashFlows/shift/%1").arg(openShift(2)))).dataArray(), QJsonArray());

        const ApiResponse twice = runTask(api().del(QString("/cashFlows/%1").arg(created.id)));
        QCOMPARE(twice.status(), 400);
        QCOMPARE(twice.errorText(ApiResponse::kErrorKey), QString("El movimiento ya está cancelado"));
        // A closed shift's cash stays as it was counted.
        QVERIFY(runTask(api().post(QString("/shifts/end/%1").arg(id), endBody())).isSuccess());
        const ApiResponse late = runTask(api().post("/cashFlows", flowBody(id)));
        QCOMPARE(late.status(), 400);
        QCOMPARE(late.errorText(ApiResponse::kErrorKey), QString("El turno está cerrado"));
        // This uses the outflow, which is still active, so the refusal comes from the closed shift
        // and not from an earlier cancellation.
        QCOMPARE(runTask(api().del(QString("/cashFlows/%1").arg(listed.at(1).toObject().value("id").toInteger())))
                     .status(),
                 400);
    }

    void refusedCashFlowsKeepNothing_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // The field is present but holds a value outside the two accepted ones.
        QTest::newRow("no type") << flowBody(1, 10, "none") << 400 << "Solicitud rechazada: body.type: must be one of \"deposit\", \"outflow\"";
        QTest::newRow("zero amount") << flowBody(1, 0) << 400 << "Solicitud rechazada: body.amount: must be greater than 0";
        QTest::newRow("amount as text") << flowBody(1, "10.00") << 400 << "Solicitud rechazada: body.amount: must be a number";
        QTest::newRow("no comments") << without(flowBody(1), "comments") << 400 << "Solicitud rechazada: body.comments: required";
        QTest::newRow("fractional shift") << with(flowBody(1), "shiftId", 1.5) << 400 << "Solicitud rechazada: body.shiftId: must be an integer";
        // An unknown id inside the body is a bad request, 400, while the same id in the path gives
        // 404.
        QTest::newRow("unknown shift") << flowBody(99) << 400 << "Solicitud rechazada: body.shiftId: names no shift";
    }

    void refusedCashFlowsKeepNothing()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        // The rows were built with shift id 1, so the shift opened here must receive exactly that
        // id, or they would fail for the wrong reason.
        QCOMPARE(openShift(), 1);
        const ApiResponse refused = runTask(api().post("/cashFlows", body));
        QCOMPARE(refused.status(), status);
        QCOMPARE(refused.errorText(ApiResponse::kErrorKey), error);
        QCOMPARE(data().rows("cashFlows").size(), 0);
    }

    void unknownRecordsAreRefused_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("shift") << "GET" << "/shifts/99" << "Turno no encontrado";
        QTest::newRow("end") << "POST" << "/shifts/end/99" << "Turno no encontrado";
        QTest::newRow("terminal") << "GET" << "/shifts/tpv/99" << "Terminal no encontrada";
        QTest::newRow("cash flows of a shift") << "GET" << "/cashFlows/shift/99" << "Turno no encontrado";
        QTest::newRow("cash flow") << "DELETE" << "/cashFlows/99" << "Movimiento no encontrado";
    }

    void unknownRecordsAreRefused()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, error);
        // The POST carries a complete end body, so the unknown id in the path is the only thing
        // left to refuse.
        const ApiResponse refused = method == "GET"    ? runTask(api().get(path))
                                    : method == "POST" ? runTask(api().post(path, endBody()))
                                                       : runTask(api().del(path));
        QCOMPARE(refused.status(), 404);
        QCOMPARE(refused.errorText(ApiResponse::kMessageKey), error);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below it
// for its slots to be found.
QTEST_MAIN(TestShiftRoutes)
#include "test_shift_routes.moc"
