#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class Clock;

// A one-shot timer that waits on the program's clock (see Clock).
class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(QObject* parent = nullptr);
    ~ClockTimer() override;

    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    std::chrono::milliseconds interval() const { return m_interval; }

    // (Re)starts the wait with the interval set, or with the one given.
    void start();
    void start(std::chrono::milliseconds interval);
    void stop();
    bool isActive() const { return m_clock != nullptr; }

Q_SIGNALS:
    void timeout();

private:
    friend class Clock;
    friend class SystemClock;

    void fired();

    std::chrono::milliseconds m_interval{0};
    // The clock that holds the pending wait; null when none is pending.
    Clock* m_clock = nullptr;
    // What the system clock waits with.
    QTimer m_systemTimer;
};
