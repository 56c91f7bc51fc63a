#pragma once

#include <QDateTime>

#include <chrono>

class ClockTimer;

// The program's time: the current instant and the one-shot waits of its
// timers. Everything that reads the time or waits a while goes through the
// current clock, so that tests can set the time and move it forward instead
// of waiting out real seconds. The program runs on the system clock.
class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;

    static Clock& current();
    // Makes the clock the program's; nullptr goes back to the system clock.
    // The caller keeps it alive until it is replaced.
    static void setCurrent(Clock* clock);

protected:
    friend class ClockTimer;
    // Arms the timer to fire after the delay; cancel() disarms it.
    virtual void schedule(ClockTimer& timer, std::chrono::milliseconds delay) = 0;
    virtual void cancel(ClockTimer& timer) = 0;
    // Called by a clock of its own when the timer is due.
    static void fire(ClockTimer& timer);
};
