/*
 * Arms a wait on whichever clock is current and keeps it in m_clock until stop() or fired() clears
 * it; while that is null, both do nothing.
 */
#include "core/clock/clock_timer.h"

#include "core/clock/clock.h"

ClockTimer::ClockTimer(QObject* parent) : QObject(parent)
{
    m_systemTimer.setSingleShot(true);
    connect(&m_systemTimer, &QTimer::timeout, this, &ClockTimer::fired);
}

ClockTimer::~ClockTimer()
{
    stop();
}

void ClockTimer::start()
{
    stop();
    m_clock = &Clock::current();
    m_clock->schedule(*this, m_interval);
}

void ClockTimer::start(std::chrono::milliseconds interval)
{
    m_interval = interval;
    start();
}

void ClockTimer::stop()
{
    if (!m_clock)
        return;
    // Disarmed on the clock that armed it, even if another is current now.
    Clock* clock = m_clock;
    m_clock = nullptr;
    clock->cancel(*this);
}

void ClockTimer::fired()
{
    if (!m_clock)
        return;
    // Cleared before the signal, so a slot sees the timer idle and can start it again.
    m_clock = nullptr;
    Q_EMIT timeout();
}
