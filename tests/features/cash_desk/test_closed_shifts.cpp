/*
 * Checks how a terminal's closed shifts are worded and loaded. Two static functions turn a shift's
 * start and end into row texts, tested on shifts built in memory. The loading tests put rows or a
 * fault into the simulator, run the load to its end and then read the controller's status, message
 * and list, which must come newest first.
 */
#include "support/run_task.h"
#include "support/shift_fixture.h"

#include "features/cash_desk/shift/presentation/closed_shifts_controller.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The time is in the machine's local zone, so the expected texts hold wherever the tests run.
QDateTime local(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
}

// Rows made here differ only in their times; createdAt follows the start.
QJsonObject closedShiftRow(const QString& start, const QString& end)
{
    return {{"restaurantId", 1}, {"tpvId", 1}, {"employeeId", 3}, {"startAmount", "100.00"},
            {"endAmount", "100.00"}, {"cashAmount", "0.00"}, {"cardAmount", "0.00"}, {"status", "CLOSED"},
            {"startTime", start}, {"endTime", end}, {"createdAt", start}, {"employeeClosedId", 3},
            {"folio", 1}, {"amounts", QJsonArray{}}};
}

} // namespace

// The terminal's closed shifts: their order and the texts of their rows.
class TestClosedShifts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowTexts_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        // The hour stays on the 24-hour clock and still gets a suffix, so half past five reads
        // 17:30 pm.
        QTest::newRow("same day") << local(16, 8, 5) << local(16, 17, 30) << "dic 16" << "08:05 am - 17:30 pm";
        QTest::newRow("past midnight") << local(16, 18, 0) << local(17, 0, 15) << "dic 16 - dic 17"
                                       << "18:00 pm - 00:15 am";
        // The end lies a month later, yet one date is expected: the equal day number, 16, is
        // enough for the short title.
        QTest::newRow("same day of another month") << local(16, 9, 0) << QDateTime(QDate(2027, 1, 16), QTime(9, 0))
                                                   << "dic 16" << "09:00 am - 09:00 am";
    }

    void rowTexts()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        const Shift shift{.id = 1, .startTime = start, .endTime = end};
        QTEST(ClosedShiftsController::rowTitle(shift), "title");
        QTEST(ClosedShiftsController::rowSubtitle(shift), "subtitle");
    }

    void newestFirstWhateverTheServersOrder()
    {
        ShiftFixture f;
        // Inserted as 10, 12, 11, so neither keeping nor reversing that order would give 12, 11,
        // 10.
        for (const auto& [start, end] : {std::pair{"2026-12-10T14:00:00Z", "2026-12-10T22:00:00Z"},
                                         std::pair{"2026-12-12T14:00:00Z", "2026-12-12T22:00:00Z"},
                                         std::pair{"2026-12-11T14:00:00Z", "2026-12-11T22:00:00Z"}})
            f.simulator().data().insert("shifts", closedShiftRow(start, end));
        ClosedShiftsController controller{GetClosedShifts(f.repository)};
        runTask(controller.loadClosedShifts(ShiftFixture::kTpv));
        QCOMPARE(controller.state().status, BlocDataStatus::success);
        QList<int> days;
        for (const Shift& shift : controller.state().shifts)
            days << shift.startTime->toUTC().date().day();
        // The days were read in UTC, as the rows were written: 14:00Z is already the next day in
        // zones far enough east.
        QCOMPARE(days, (QList<int>{12, 11, 10}));
    }

    void aFailedLoadEndsWithAnEmptyList()
    {
        ShiftFixture f;
        f.simulator().setFault("GET", "/shifts/tpv/{tpvId}", SimFault::raw(500, "Sin servicio", "text/plain"));
        ClosedShiftsController controller{GetClosedShifts(f.repository)};
        runTask(controller.loadClosedShifts(ShiftFixture::kTpv));
        QCOMPARE(controller.state().status, BlocDataStatus::failure);
        // The body of the error answer becomes the message shown.
        QCOMPARE(controller.state().message, QStringLiteral("Sin servicio"));
        QVERIFY(controller.state().shifts.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestClosedShifts)
#include "test_closed_shifts.moc"
