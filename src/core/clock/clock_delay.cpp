#include "core/clock/clock_delay.h"

#include "core/clock/clock_timer.h"

#include <QCoro/QCoroSignal>

QCoro::Task<void> clockDelay(std::chrono::milliseconds delay)
{
    // The timer lives in this frame, so the awaited signal's sender cannot
    // go away while it is awaited.
    ClockTimer timer;
    timer.start(delay);
    co_await qCoro(&timer, &ClockTimer::timeout);
}
