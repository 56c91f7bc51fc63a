#include "core/concurrency/turn_queue.h"
#include "support/run_task.h"

#include <QCoro/QCoroTimer>
#include <QtTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Takes a turn, notes its start, lets the loop turn a few times while it
// holds the turn, notes its end; throws at the end when asked to.
QCoro::Task<void> section(TurnQueue& turns, QStringList& log, QString name, bool fail)
{
    const TurnQueue::Turn turn = co_await turns.take();
    log << name + QStringLiteral(" in");
    for (int i = 0; i < 3; ++i)
        co_await QCoro::sleepFor(1ms);
    log << name + QStringLiteral(" out");
    if (fail)
        throw std::runtime_error("section failed");
}

QCoro::Task<void> guarded(TurnQueue& turns, QStringList& log, QString name, bool fail)
{
    try {
        co_await section(turns, log, name, fail);
    } catch (const std::runtime_error&) {
        log << name + QStringLiteral(" failed");
    }
}

} // namespace

class TestTurnQueue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneSectionAtATimeInOrder();
};

void TestTurnQueue::oneSectionAtATimeInOrder()
{
    TurnQueue turns;
    QStringList log;
    auto first = guarded(turns, log, QStringLiteral("a"), false);
    auto second = guarded(turns, log, QStringLiteral("b"), true);
    auto third = guarded(turns, log, QStringLiteral("c"), false);
    runTask(std::move(first));
    runTask(std::move(second));
    runTask(std::move(third));
    // A section that throws still lets the next one in.
    QCOMPARE(log, QStringList({"a in", "a out", "b in", "b out", "b failed", "c in", "c out"}));
}

QTEST_GUILESS_MAIN(TestTurnQueue)
#include "test_turn_queue.moc"
