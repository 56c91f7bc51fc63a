/*
 * Holds one action behind a timer that each new call restarts.
 */
#include "features/cash_desk/payment/presentation/debouncer.h"

Debouncer::Debouncer(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(kDelay);
    connect(&m_timer, &ClockTimer::timeout, this, [this] {
        // Emptied before the action runs, so an action that calls run() again keeps its new one.
        std::function<void()> action = std::move(m_action);
        m_action = {};
        if (action)
            action();
    });
}

void Debouncer::run(std::function<void()> action)
{
    m_timer.stop();
    m_action = std::move(action);
    m_timer.start();
}
