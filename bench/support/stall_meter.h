#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// The longest time between two turns of the event loop, seen by a timer
// that asks for one every 2 ms.
class StallMeter {
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            m_longest = std::max(m_longest, m_sinceLast.nsecsElapsed());
            m_sinceLast.restart();
        });
    }
    void start()
    {
        m_sinceLast.start();
        m_timer.start();
    }
    // In milliseconds.
    double stop()
    {
        m_timer.stop();
        m_longest = std::max(m_longest, m_sinceLast.nsecsElapsed());
        return double(m_longest) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_longest = 0;
};
