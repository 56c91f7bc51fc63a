#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <initializer_list>

// Tells when the screen shows a change: the event loop runs until one of
// the watched widgets has been painted.
class PaintProbe : public QObject {
public:
    void watch(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }

    // False when the events ran out and none of the watched widgets was painted.
    bool waitForPaint()
    {
        m_painted = false;
        for (int turn = 0; !m_painted && turn < kMaxTurns; ++turn)
            QCoreApplication::processEvents();
        return m_painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int kMaxTurns = 10000;
    bool m_painted = false;
};
