/*
 * Runs the shift repository against a simulated back office and a real local store, then checks
 * both ends of a call: the requests the simulator recorded and the keys left in the store. Each
 * test builds its own ShiftFixture, so nothing carries over from one to the next. The usual order
 * is storePrefs, openShift and then the call under test, because the current shift's id is kept
 * inside the stored terminal preferences. Faults are set per route, and where they are set
 * relative to openShift decides which request they hit.
 */
#include "support/run_task.h"
#include "support/shift_fixture.h"

#include "core/local_store/store_keys.h"

#include <QJsonArray>
#include <QTest>

// The _data function and QFETCH carry a SimFault inside a QVariant, which needs the type declared
// to Qt. The macro has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(SimFault)

// The shift data over the simulator and a real local store.
class TestShiftData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Compares the whole body, so an extra field fails the test, and so does a number sent as
    // text: JSON 1 and "1" are not equal.
    void openingSendsNumbersAndKeepsTheNewShiftAsCurrent()
    {
        ShiftFixture f;
        f.storePrefs();
        const qint64 id = f.openShift(500.5);
        QVERIFY(id > 0);
        QCOMPARE(f.lastBody("POST", "/shifts"),
                 (QJsonObject{{"restaurantId", 1}, {"employeeId", 3}, {"startAmount", 500.5}, {"tpvId", 1}}));
        // The new shift is read back, and only the terminal's shift id changed.
        QCOMPARE(f.simulator().requestsTo("GET", QStringLiteral("/shifts/%1").arg(id)).size(), 1);
        AppPrefs expected = ShiftFixture::chosenTerminal();
        // Only this field differs from the preferences stored at the start, so the comparison of
        // the whole record catches a change to any other.
        expected.tpv.currentShiftId = id;
        QCOMPARE(f.storedPrefs(), std::optional(expected));
    }

    void loadingStoresTheShiftWithoutPinsAndItsCashFlows()
    {
        ShiftFixture f;
        f.storePrefs();
        const qint64 id = f.openShift(200);
        QVERIFY(runTask(f.repository->createCashFlow("Cambio", id, CashFlowType::deposit, 50)).isValue());
        // With the key gone, the single cash flow found at the end must have been read from the
        // back office and not left over from its creation.
        runTask(f.store->deleteLocal(StoreKeys::cashFlows));

        const Result<Shift> shift = runTask(f.repository->getShift(id));
        QVERIFY(shift.isValue());
        QCOMPARE(shift.value().id, id);
        QCOMPARE(shift.value().startAmount, 200.0);
        QCOMPARE(shift.value().employee.name, QStringLiteral("Lucía Hernández"));
        QCOMPARE(f.storedShift(), std::optional(shift.value()));
        // The stored shift equals the returned one, as checked just above, so the copy handed to
        // the caller has no PIN either.
        QVERIFY(f.storedShift()->employee.pin.isEmpty());

        QVERIFY(runTask(f.repository->syncShiftCashFlows(id)).isValue());
        QCOMPARE(f.storedCashFlows().size(), 1);
        QCOMPARE(f.storedCashFlows().first().comments, QStringLiteral("Cambio"));
    }

    void closingPostsTheCountAndClearsTheShiftsKeys()
    {
        ShiftFixture f;
        f.storePrefs();
        const qint64 id = f.openShift(500);
        // Payments and the shift are both put in the store first; otherwise the checks that their
        // keys are gone would pass without the close doing anything.
        f.storePayments({Payment{.id = 1, .ticketId = 9, .amount = 120, .paymentMethod = "Efectivo", .isPaid = true}});
        QVERIFY(runTask(f.repository->getShift(id)).isValue());

        const ShiftClose close{.employeeId = 3,
                               .amounts = {{650.25, "Efectivo"}, {80, "Tarjeta"}, {0, "Transferencia"}},
                               .shiftId = id,
                               .cardAmount = 80,
                               .cashAmount = 120,
                               .endAmount = 300};
        // The result has two levels. A failure means that the shift was not closed; a value
        // holding an empty optional means that it was closed but could not be read back.
        const Result<std::optional<Shift>> closed = runTask(f.repository->closeShift(close));
        QVERIFY(closed.isValue());
        QVERIFY(closed.value().has_value());
        QCOMPARE(closed.value()->status, QStringLiteral("CLOSED"));
        QCOMPARE(closed.value()->endAmount, std::optional(300.0));

        // The amounts go in the order given, as numbers.
        const QJsonObject body = f.lastBody("POST", QStringLiteral("/shifts/end/%1").arg(id));
        QCOMPARE(body.value("amounts").toArray(),
                 (QJsonArray{QJsonObject{{"amount", 650.25}, {"paymentMethod", "Efectivo"}},
                             QJsonObject{{"amount", 80}, {"paymentMethod", "Tarjeta"}},
                             QJsonObject{{"amount", 0}, {"paymentMethod", "Transferencia"}}}));
        QCOMPARE(body.value("endAmount").toDouble(), 300.0);
        QCOMPARE(body.value("employeeId").toInteger(), 3);

        QVERIFY(!f.hasKey(StoreKeys::billPayments));
        QVERIFY(!f.hasKey(StoreKeys::shift));
        // Zero stands for no current shift. The preferences themselves stay, and only the id in
        // them is reset.
        QCOMPARE(f.storedCurrentShiftId(), 0);
    }

    // An empty message means that no exact text is expected, only that there is some text. The
    // other rows give the precise words the failure must carry.
    void failedRequestsChangeNothingStored_data()
    {
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("refusal: the body's text as it came")
            << SimFault::raw(400, "El turno no se puede cerrar", "text/plain") << "El turno no se puede cerrar";
        QTest::newRow("refusal with a JSON body: its error text")
            << SimFault::answer(422, {{"error", "Monto inválido"}}) << "Monto inválido";
        // The body's "message" is not used. Without an "error" entry the text is built from the
        // status, here 500.
        QTest::newRow("refusal with a JSON body without its error text")
            << SimFault::answer(500, {{"message", "Fallo"}}) << "El servidor rechazó la solicitud (código 500)";
        QTest::newRow("not JSON") << SimFault::notJson() << "";
    }

    void failedRequestsChangeNothingStored()
    {
        QFETCH(SimFault, fault);
        QFETCH(QString, message);
        ShiftFixture f;
        f.storePrefs();
        const qint64 id = f.openShift(500);
        f.storePayments({Payment{.id = 1, .amount = 50, .paymentMethod = "Efectivo"}});
        QVERIFY(runTask(f.repository->getShift(id)).isValue());
        // Set after the shift was opened and read, so that only the close fails and there is
        // stored state to lose.
        f.simulator().setFault("POST", "/shifts/end/{id}", fault);

        const Result<std::optional<Shift>> closed = runTask(f.repository->closeShift({.employeeId = 3, .shiftId = id}));
        QVERIFY(closed.isFailure());
        if (!message.isEmpty())
            QCOMPARE(closed.failure().message(), message);
        QVERIFY(!closed.failure().message().isEmpty());
        QVERIFY(f.hasKey(StoreKeys::billPayments));
        QVERIFY(f.storedShift().has_value());
        QCOMPARE(f.storedCurrentShiftId(), id);
    }

    void aCloseWhoseReadBackFailsStillStands()
    {
        ShiftFixture f;
        f.storePrefs();
        const qint64 id = f.openShift(500);
        // This has to follow openShift: opening reads the new shift back over the same route, and
        // would fail too.
        f.simulator().setFault("GET", "/shifts/{id}", SimFault::answer(500, {{"message", "caído"}}));

        const Result<std::optional<Shift>> closed = runTask(f.repository->closeShift({.employeeId = 3, .shiftId = id}));
        QVERIFY(closed.isValue());
        // Success without a shift: the close counts as done although its details are unknown.
        QVERIFY(!closed.value().has_value());
        // Closed on the server and here: nothing invites a second close.
        QCOMPARE(f.simulator().data().find("shifts", id)->value("status").toString(), QStringLiteral("CLOSED"));
        QCOMPARE(f.storedCurrentShiftId(), 0);
        QVERIFY(!f.hasKey(StoreKeys::shift));
    }

    void anOpenWhoseReadBackFailsIsStillTheCurrentShift()
    {
        ShiftFixture f;
        f.storePrefs();
        f.simulator().setFault("GET", "/shifts/{id}", SimFault::noAnswer());
        // A short limit, so the unanswered read fails after 300 ms.
        f.sim.api()->setTimeout(std::chrono::milliseconds(300));
        const Result<Unit> opened =
            runTask(f.repository->openShift(ShiftFixture::kCashier, ShiftFixture::kRestaurant, ShiftFixture::kTpv, 10));
        // Unlike the close, an open whose read-back fails reports a failure. The id is stored all
        // the same, so the terminal knows which shift it has open.
        QVERIFY(opened.isFailure());
        QVERIFY(f.storedCurrentShiftId() > 0);
    }

    void closedShiftsAreOnlyTheClosedOnes()
    {
        ShiftFixture f;
        f.storePrefs();
        const qint64 first = f.openShift(100);
        QVERIFY(runTask(f.repository->closeShift({.employeeId = 3, .shiftId = first})).isValue());
        // Left open, so that the list has something to leave out.
        const qint64 second = f.openShift(200);
        QVERIFY(second > first);

        const Result<QList<Shift>> closed = runTask(f.repository->getClosedShifts(ShiftFixture::kTpv));
        QVERIFY(closed.isValue());
        QCOMPARE(closed.value().size(), 1);
        QCOMPARE(closed.value().first().id, first);
        QCOMPARE(closed.value().first().status, QStringLiteral("CLOSED"));

        // Another terminal's list holds none of them.
        const Result<QList<Shift>> other = runTask(f.repository->getClosedShifts(2));
        QVERIFY(other.isValue());
        QVERIFY(other.value().isEmpty());
    }

    void aClosedShiftIsReadWithoutTouchingTheStore()
    {
        ShiftFixture f;
        f.storePrefs();
        const qint64 first = f.openShift(100);
        QVERIFY(runTask(f.repository->closeShift({.employeeId = 3, .shiftId = first})).isValue());
        const qint64 current = f.openShift(300);
        QVERIFY(runTask(f.repository->getShift(current)).isValue());
        // Snapshot of the current shift, the one opened with 300. Reading the closed one must not
        // write over it, nor move the current id.
        const std::optional<Shift> stored = f.storedShift();

        const Result<Shift> closed = runTask(f.repository->getClosedShift(first));
        QVERIFY(closed.isValue());
        QCOMPARE(closed.value().id, first);
        QCOMPARE(f.storedShift(), stored);
        QCOMPARE(f.storedCurrentShiftId(), current);
    }

    // Three states of the key: absent, holding an empty list, holding one payment. The first two
    // read the same, as an empty list and not as a failure.
    void keptPaymentsReadEmptyWhenAbsentOrEmpty()
    {
        ShiftFixture f;
        QCOMPARE(runTask(f.repository->getBillPayments()).value(), QList<Payment>{});
        f.storePayments({});
        QCOMPARE(runTask(f.repository->getBillPayments()).value(), QList<Payment>{});
        // The fields hold distinct values and both flags are true, so one dropped on the way
        // through the store would show in the comparison.
        const Payment kept{.id = 4, .ticketId = 2, .amount = 10.5, .cashReceived = 20, .paymentMethod = "Efectivo",
                           .isPaid = true, .isAmountEdited = true};
        f.storePayments({kept});
        QCOMPARE(runTask(f.repository->getBillPayments()).value(), QList<Payment>{kept});
    }

    // No preferences are stored here. Clearing has no shift id to reset, and must not create the
    // preferences key just to write a zero into it.
    void clearingWithoutATerminalWritesNothingElse()
    {
        ShiftFixture f;
        f.storePayments({Payment{.id = 1}});
        runTask(f.local->saveShift(Shift{.id = 5}));
        runTask(f.local->clearShift());
        QVERIFY(!f.hasKey(StoreKeys::billPayments));
        QVERIFY(!f.hasKey(StoreKeys::shift));
        QVERIFY(!f.hasKey(StoreKeys::appPrefs));
    }
};

// Builds a QCoreApplication: there is an event loop for the network and the tasks, but no widget
// can be created in this program.
QTEST_GUILESS_MAIN(TestShiftData)
#include "test_shift_data.moc"
