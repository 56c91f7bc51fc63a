/*
 * Keeps simulated time and a list of armed timers, which fire only from inside advance().
 * Constructing it makes it the current clock, so it must exist before the code under test asks for
 * the time.
 */
#include "support/manual_clock.h"

#include <algorithm>

ManualClock::ManualClock(QDateTime start) : m_now(std::move(start))
{
    Clock::setCurrent(this);
}

ManualClock::~ManualClock()
{
    // Leaves the current clock alone if another has since taken over.
    if (&Clock::current() == this)
        Clock::setCurrent(nullptr);
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const QDateTime end = m_now.addMSecs(by.count());
    for (;;) {
        auto next = std::min_element(m_pending.begin(), m_pending.end(), [](const Pending& a, const Pending& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_pending.end() || next->due > end)
            break;
        // Time stops at each due moment, so a timer re-armed while firing counts from there:
        // advancing 10 s over a repeating 4 s timer fires it at 4 and 8.
        m_now = next->due;
        ClockTimer* timer = next->timer;
        // Removed before firing, because the callback may schedule or cancel and so invalidate
        // `next`.
        m_pending.erase(next);
        fire(*timer);
    }
    m_now = end;
}

void ManualClock::schedule(ClockTimer& timer, std::chrono::milliseconds delay)
{
    m_pending.push_back({m_now.addMSecs(delay.count()), m_nextOrder++, &timer});
}

void ManualClock::cancel(ClockTimer& timer)
{
    std::erase_if(m_pending, [&timer](const Pending& p) { return p.timer == &timer; });
}
