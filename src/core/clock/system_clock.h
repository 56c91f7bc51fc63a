/*
 * Reads the current time in UTC and takes on or cancels the waits of ClockTimer objects.
 */
#pragma once

#include "core/clock/clock.h"

// The real time, with Qt's timers.
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }

protected:
    void schedule(ClockTimer& timer, std::chrono::milliseconds delay) override;
    void cancel(ClockTimer& timer) override;
};
