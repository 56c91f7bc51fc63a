/*
 * Checks that ClockTimer follows whichever clock is current. While a ManualClock lives, time moves
 * by advance() alone and due timers fire inside that call; once it is destroyed, the system clock
 * and real waiting are back. The manual clock is therefore created before the timers are started.
 */
#include "core/clock/clock.h"
#include "core/clock/clock_timer.h"
#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void manualClockFiresDueTimersInOrder()
    {
        ManualClock clock;
        const QDateTime start = clock.now();
        QCOMPARE(Clock::current().now(), start);
        ClockTimer late, early, restarted;
        QStringList fired;
        connect(&late, &ClockTimer::timeout, this, [&] { fired << "late"; });
        connect(&early, &ClockTimer::timeout, this, [&] {
            fired << "early";
            // Armed while the clock moves: due within the same advance.
            restarted.start(100ms);
        });
        // Reads the clock inside the handler: it shows the due time, 1000 + 100 = 1100, not the
        // 3000 that the advance is heading for.
        connect(&restarted, &ClockTimer::timeout, this, [&] { fired << "restarted@" + QString::number(start.msecsTo(clock.now())); });
        late.start(3000ms);
        early.start(1000ms);
        clock.advance(999ms);
        QVERIFY(fired.isEmpty());
        QVERIFY(early.isActive());
        // 999 + 2001 = 3000, so "late" falls due exactly at the end of the advance and still
        // fires.
        clock.advance(2001ms);
        QCOMPARE(fired, QStringList({"early", "restarted@1100", "late"}));
        QVERIFY(!late.isActive());
        QCOMPARE(clock.now(), start.addMSecs(3000));
    }

    void stoppedOrDestroyedTimersNeverFire()
    {
        ManualClock clock;
        ClockTimer stopped;
        QSignalSpy spy(&stopped, &ClockTimer::timeout);
        stopped.start(10ms);
        stopped.stop();
        {
            ClockTimer gone;
            gone.start(10ms);
        }
        // Stopping and destroying both take the timer off the clock at once, before time moves.
        QCOMPARE(clock.pendingTimers(), 0);
        clock.advance(1s);
        QCOMPARE(spy.count(), 0);
    }

    void systemClockIsBackWhenTheManualOneGoes()
    {
        {
            ManualClock clock(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC));
            QCOMPARE(Clock::current().now().date().year(), 2020);
        }
        QVERIFY(qAbs(Clock::current().now().secsTo(QDateTime::currentDateTimeUtc())) < 5);
        ClockTimer timer;
        QSignalSpy spy(&timer, &ClockTimer::timeout);
        timer.start(1ms);
        // Real time now, so the event loop has to run until the timer fires.
        QTRY_COMPARE(spy.count(), 1);
        QVERIFY(!timer.isActive());
    }
};

QTEST_MAIN(TestClock)
#include "test_clock.moc"
