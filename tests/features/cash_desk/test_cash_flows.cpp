/*
 * Follows deposits and outflows of a shift from the typed form through the controller to the
 * simulated server and the stored list. Creating and deleting change the stored list, while a
 * separate reading, driven by a manual clock, carries that list back into the controller's state.
 * The tests compare all three places: the state, the requests sent and what is stored. A reading
 * needs loadCashFlows first and then the clock moved by one interval.
 */
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/shift_fixture.h"

#include "core/local_store/store_keys.h"
#include "features/cash_desk/cash_flows/presentation/cash_flow_controller.h"
#include "model/records/typed_records.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// An open shift with its controller. The controller's initializer uses the repository of the base,
// which is already built by then.
struct FlowsFixture : ShiftFixture {
    // Declared ahead of the controller, so the controller is destroyed first, while the clock that
    // times its readings still exists.
    ManualClock clock;
    qint64 shiftId = 0;
    std::unique_ptr<CashFlowController> controller = std::make_unique<CashFlowController>(
        CreateCashFlow(repository), WatchCashFlows(repository), DeleteCashFlow(repository));

    FlowsFixture()
    {
        storePrefs();
        shiftId = openShift(500);
    }

    // Fills the form through the same two setters for each test; nothing is sent until a create
    // call follows.
    void type(const QString& amount, const QString& comments)
    {
        controller->setCashFlowAmount(amount);
        controller->setCashFlowComments(comments);
    }

    // The next once-a-second read of the stored list has been delivered.
    bool nextRead()
    {
        // The status may still be success from an earlier reading, so it proves little alone. The
        // second wait, for the state to equal the stored list, shows that the new reading has
        // arrived. Either wait gives false when it times out.
        clock.advance(CashFlowStream::kInterval);
        return QTest::qWaitFor([&] { return controller->state().listStatus == BlocDataStatus::success; })
            && QTest::qWaitFor([&] { return controller->state().cashFlows == storedCashFlows(); });
    }
};

// Turns flows into short texts such as "outflow 35.50 Hielo", so a failed comparison can be read
// at once and ids or creation times do not matter.
QStringList describe(const QList<CashFlow>& flows)
{
    QStringList out;
    for (const CashFlow& f : flows)
        out << QStringLiteral("%1 %2 %3%4").arg(enumName(f.type), QString::number(f.amount, 'f', 2), f.comments,
                                               f.disabled ? QStringLiteral(" (cancelado)") : QString());
    return out;
}

} // namespace

// Deposits and outflows of the current shift, through the page's controller,
// the simulator and the real local store.
class TestCashFlows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One story in order: an empty list, a deposit, an outflow and a cancelled deposit. Each step
    // builds on the stored list that the one before it left.
    void aDayOfDepositsAndOutflows()
    {
        FlowsFixture f;
        QVERIFY(f.shiftId > 0);
        f.controller->loadCashFlows();
        QCOMPARE(f.controller->state().listStatus, BlocDataStatus::loading);
        // Nothing stored yet: an empty list after one second.
        QVERIFY(f.nextRead());
        QVERIFY(f.controller->state().cashFlows.isEmpty());

        f.type("100", "Cambio para la caja");
        runTask(f.controller->createDeposit(f.shiftId));
        // A copy of the state right after the deposit, to check that success also empties both
        // fields for the next entry.
        const CashFlowState afterDeposit = f.controller->state();
        QCOMPARE(afterDeposit.formStatus, SendFormStatus::success);
        QCOMPARE(afterDeposit.lastCashFlow.type, CashFlowType::deposit);
        QCOMPARE(afterDeposit.amount.value(), QString());
        QCOMPARE(afterDeposit.comments.value(), QString());
        // The typed text "100" must leave as a number, together with the shift's id.
        QCOMPARE(f.lastBody("POST", "/cashFlows"),
                 (QJsonObject{{"shiftId", f.shiftId}, {"amount", 100}, {"type", "deposit"},
                              {"comments", "Cambio para la caja"}}));
        QCOMPARE(describe(f.storedCashFlows()), QStringList{"deposit 100.00 Cambio para la caja"});

        f.type("35.50", "Hielo");
        runTask(f.controller->createOutflow(f.shiftId));
        QCOMPARE(f.lastBody("POST", "/cashFlows").value("type").toString(), QStringLiteral("outflow"));
        QCOMPARE(describe(f.storedCashFlows()),
                 (QStringList{"deposit 100.00 Cambio para la caja", "outflow 35.50 Hielo"}));

        // Taken from the store, because the controller's own list has not been read again since
        // the deposit.
        const CashFlow deposit = f.storedCashFlows().first();
        runTask(f.controller->removeCashFlow(deposit));
        QCOMPARE(f.controller->state().deleteStatus, BlocDataStatus::success);
        QVERIFY(f.controller->state().deletingIds.isEmpty());
        // The deleted flow comes back as its disabled copy, not as an absent one.
        QCOMPARE(f.controller->state().lastCashFlow, deposit.disabledCopy());
        // Kept in its place, cancelled.
        QCOMPARE(describe(f.storedCashFlows()),
                 (QStringList{"deposit 100.00 Cambio para la caja (cancelado)", "outflow 35.50 Hielo"}));
        QVERIFY(f.nextRead());
        // The deletion changed the store; the reading just awaited is what brings the cancelled
        // mark into the listed flows.
        QCOMPARE(describe(f.controller->state().cashFlows), describe(f.storedCashFlows()));

        // Typing again starts a new form.
        f.controller->setCashFlowAmount("1");
        // The fields were emptied by the last success, so an amount without comments is an invalid
        // form. The old deletion result is cleared as well.
        QCOMPARE(f.controller->state().formStatus, SendFormStatus::invalid);
        QCOMPARE(f.controller->state().deleteStatus, BlocDataStatus::initial);
    }

    void refusals_data()
    {
        // Rows without a server text must be stopped by the form itself. The last row has valid
        // fields and is refused by the back office.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<QString>("serverText"); // a refusal of the back office, when set
        QTest::addColumn<std::optional<QString>>("amountError");
        QTest::addColumn<std::optional<QString>>("commentsError");
        QTest::addColumn<SendFormStatus>("formStatus");
        const std::optional<QString> none;
        const std::optional<QString> notANumber = QStringLiteral("Solo puedes ingresar números");
        const std::optional<QString> aboveZero = CashFlowController::kAmountAboveZeroText;
        const std::optional<QString> required = QStringLiteral("El campo es requerido");
        QTest::newRow("zero") << "0" << "Caja" << "" << aboveZero << none << SendFormStatus::invalid;
        QTest::newRow("below zero") << "-5" << "Caja" << "" << std::optional<QString>("Ingresa un valor mayor a 0.0")
                                    << none << SendFormStatus::invalid;
        // Many number parsers would read 1e3 as 1000. The form takes it for a typing mistake, as
        // it does the separator in the next row.
        QTest::newRow("exponent") << "1e3" << "Caja" << "" << notANumber << none << SendFormStatus::invalid;
        QTest::newRow("thousands separator") << "1,000" << "Caja" << "" << notANumber << none
                                             << SendFormStatus::invalid;
        QTest::newRow("words") << "cien" << "Caja" << "" << notANumber << none << SendFormStatus::invalid;
        QTest::newRow("no amount") << "" << "Caja" << "" << required << none << SendFormStatus::invalid;
        // Spaces alone count as an empty comment.
        QTest::newRow("blank comments") << "10" << "   " << "" << none << required << SendFormStatus::invalid;
        QTest::newRow("back office refuses") << "10" << "Caja" << "Turno cerrado" << none << none
                                             << SendFormStatus::failure;
    }

    // One body serves both kinds of refusal; whether the row has a server text decides which of
    // them is set up and checked.
    void refusals()
    {
        QFETCH(QString, amount);
        QFETCH(QString, comments);
        QFETCH(QString, serverText);
        FlowsFixture f;
        // The fault answers in plain text, so the test also covers a refusal whose body is not
        // JSON.
        if (!serverText.isEmpty())
            f.simulator().setFault("POST", "/cashFlows", SimFault::raw(400, serverText.toUtf8(), "text/plain"));
        f.type(amount, comments);
        runTask(f.controller->createDeposit(f.shiftId));

        const CashFlowState s = f.controller->state();
        QTEST(s.amountError, "amountError");
        QTEST(s.commentsError, "commentsError");
        QTEST(s.formStatus, "formStatus");
        // The texts stay for another try, and nothing is stored.
        QCOMPARE(s.amount.value(), amount);
        QCOMPARE(s.comments.value(), comments);
        QVERIFY(f.storedCashFlows().isEmpty());
        // A form refused locally must not reach the server at all. A refusal by the server shows
        // its text unchanged as the message.
        if (serverText.isEmpty())
            QVERIFY(f.simulator().requestsTo("POST", "/cashFlows").isEmpty());
        else
            QCOMPARE(s.message, serverText);
    }

    // The fault is set after the deposit exists. When the server refuses the deletion, the flow
    // must stay stored without the cancelled mark and its id must leave the deleting list, or it
    // would look busy for good.
    void aRefusedDeletionKeepsTheFlow()
    {
        FlowsFixture f;
        f.type("20", "Propina");
        runTask(f.controller->createDeposit(f.shiftId));
        const CashFlow created = f.controller->state().lastCashFlow;
        f.simulator().setFault("DELETE", "/cashFlows/{id}", SimFault::raw(400, "No se puede", "text/plain"));
        runTask(f.controller->removeCashFlow(created));
        QCOMPARE(f.controller->state().deleteStatus, BlocDataStatus::failure);
        QVERIFY(f.controller->state().deletingIds.isEmpty());
        QCOMPARE(f.controller->state().message, QStringLiteral("No se puede"));
        QCOMPARE(f.storedCashFlows(), QList<CashFlow>{created});
    }

    // Creating and deleting each read the stored list, change it and write it back. If one wrote
    // from a list read before the other's write, the cancelled mark or the new outflow would be
    // lost.
    void aDeletionAndACreationThatOverlapBothLand()
    {
        FlowsFixture f;
        f.type("40", "Fondo");
        runTask(f.controller->createDeposit(f.shiftId));
        const CashFlow first = f.controller->state().lastCashFlow;

        // Both run at once, each reading and writing the stored list.
        f.type("15", "Garrafón");
        // Both tasks are started before the event loop runs again, and they are held in variables
        // until the end of the test.
        QCoro::Task<void> creating = f.controller->createOutflow(f.shiftId);
        QCoro::Task<void> deleting = f.controller->removeCashFlow(first);
        // Waits for both results, as either task may finish first. Typing the outflow began a new
        // form, so this success is not the one left by the deposit.
        QVERIFY(QTest::qWaitFor([&] {
            const CashFlowState s = f.controller->state();
            return s.formStatus == SendFormStatus::success && s.deleteStatus == BlocDataStatus::success;
        }));
        QTRY_COMPARE(describe(f.storedCashFlows()), (QStringList{"deposit 40.00 Fondo (cancelado)", "outflow 15.00 Garrafón"}));
        // The deposit and the outflow, one request each.
        QCOMPARE(f.simulator().requestsTo("POST", "/cashFlows").size(), 2);
    }

    // The second call comes while the first is still waiting for the server, as with a double
    // press. It must add neither a request nor a stored flow.
    void aSecondPressWhileCreatingSendsNothingMore()
    {
        FlowsFixture f;
        f.type("12", "Servilletas");
        QCoro::Task<void> first = f.controller->createOutflow(f.shiftId);
        QCoro::Task<void> second = f.controller->createOutflow(f.shiftId);
        QTRY_COMPARE(f.controller->state().formStatus, SendFormStatus::success);
        QCOMPARE(f.simulator().requestsTo("POST", "/cashFlows").size(), 1);
        QCOMPARE(f.storedCashFlows().size(), 1);
    }

    // After a reading one timer is waiting for the next one. Closing the controller must remove
    // it, otherwise the store would go on being read for a page that is gone.
    void closingStopsTheRereading()
    {
        FlowsFixture f;
        f.controller->loadCashFlows();
        QVERIFY(f.nextRead());
        QCOMPARE(f.clock.pendingTimers(), 1);
        f.controller->close();
        QCOMPARE(f.clock.pendingTimers(), 0);
    }

    void fromServerJson_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<CashFlowType>("type");
        QTest::addColumn<qint64>("shiftId");
        QTest::addColumn<bool>("disabled");
        // The amount comes as text here, "12.50", and must still be read as 12.5. The other rows
        // copy this object and change one thing or two.
        const QJsonObject base{{"id", 7}, {"shiftId", 3}, {"amount", "12.50"}, {"type", "outflow"},
                               {"comments", "x"}, {"createdAt", "2026-12-16T20:00:00.000Z"}, {"disabled", true}};
        QTest::newRow("complete") << base << CashFlowType::outflow << qint64(3) << true;
        QJsonObject emptyType = base;
        // An empty type must give none and not fail or fall back to a deposit.
        emptyType.insert("type", "");
        QTest::newRow("empty type") << emptyType << CashFlowType::none << qint64(3) << true;
        QJsonObject noShift = base;
        noShift.remove("shiftId");
        noShift.remove("disabled");
        // Absent fields take plain defaults: shift 0 and not disabled.
        QTest::newRow("no shift, no disabled") << noShift << CashFlowType::outflow << qint64(0) << false;
    }

    void fromServerJson()
    {
        QFETCH(QJsonObject, json);
        const CashFlow flow = CashFlow::fromJson(json);
        QTEST(flow.type, "type");
        QTEST(flow.shiftId, "shiftId");
        QTEST(flow.disabled, "disabled");
        QCOMPARE(flow.amount, 12.5);
    }
};

// No widgets are shown, so a main without a GUI is enough; it still gives the tasks and waits
// their event loop.
QTEST_GUILESS_MAIN(TestCashFlows)
#include "test_cash_flows.moc"
