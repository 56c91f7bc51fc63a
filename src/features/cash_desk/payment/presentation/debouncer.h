#pragma once

#include "core/clock/clock_timer.h"

#include <QObject>

#include <chrono>
#include <functional>

// Runs only the last of actions handed over within its delay of each other.
class Debouncer : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDelay{1100};

    explicit Debouncer(QObject* parent = nullptr);

    // Cancels the pending action, if any, and runs this one after the delay.
    void run(std::function<void()> action);

private:
    ClockTimer m_timer;
    std::function<void()> m_action;
};
