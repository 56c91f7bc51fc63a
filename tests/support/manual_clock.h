#pragma once

#include "core/clock/clock.h"

#include <QDateTime>

#include <chrono>
#include <vector>

// A clock that stands still until the test moves it. While it lives it is
// the program's clock; it hands back the system clock when destroyed.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC));
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    QDateTime now() const override { return m_now; }
    void setNow(const QDateTime& now) { m_now = now; }

    // Moves the time forward, firing every timer that falls due on the way,
    // earliest first (timers armed by a firing timer included).
    void advance(std::chrono::milliseconds by);
    int pendingTimers() const { return int(m_pending.size()); }

protected:
    void schedule(ClockTimer& timer, std::chrono::milliseconds delay) override;
    void cancel(ClockTimer& timer) override;

private:
    struct Pending {
        QDateTime due;
        quint64 order;
        ClockTimer* timer;
    };

    QDateTime m_now;
    quint64 m_nextOrder = 0;
    std::vector<Pending> m_pending;
};
