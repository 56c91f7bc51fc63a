/*
 * Picks the clock in use and implements the system one, which arms and stops the timer's own
 * system timer.
 */
#include "core/clock/clock.h"

#include "core/clock/clock_timer.h"
#include "core/clock/system_clock.h"

namespace {

SystemClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

Clock* g_current = nullptr;

} // namespace

Clock& Clock::current()
{
    // Looked up on each call, so a replacement takes effect from the next one.
    return g_current ? *g_current : systemClock();
}

void Clock::setCurrent(Clock* clock)
{
    g_current = clock;
}

void Clock::fire(ClockTimer& timer)
{
    timer.fired();
}

void SystemClock::schedule(ClockTimer& timer, std::chrono::milliseconds delay)
{
    timer.m_systemTimer.start(delay);
}

void SystemClock::cancel(ClockTimer& timer)
{
    timer.m_systemTimer.stop();
}
