#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Tells when the screen shows a change: the event loop runs until the
// watched widget, or any widget inside it, has been painted.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget* watched) : m_watched(watched) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintProbe() override { QCoreApplication::instance()->removeEventFilter(this); }

    // False when the events ran out and nothing of the watched widget was painted.
    bool waitForPaint()
    {
        m_painted = false;
        for (int turn = 0; !m_painted && turn < kMaxTurns; ++turn)
            QCoreApplication::processEvents();
        if (!m_painted)
            return false;
        // What the change still had queued belongs to the same frame: a layout
        // pass, a row it shows, the paint they ask for. Events posted while
        // the queue is sent wait for the next sending, so it is sent again
        // until nothing is left in it.
        for (int turn = 0; turn < kMaxTurns; ++turn) {
            m_delivered = false;
            QCoreApplication::sendPostedEvents();
            if (!m_delivered)
                break;
        }
        return true;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        m_delivered = true;
        if (event->type() == QEvent::Paint && m_watched) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && (widget == m_watched || m_watched->isAncestorOf(widget)))
                m_painted = true;
        }
        return QObject::eventFilter(object, event);
    }

private:
    static constexpr int kMaxTurns = 10000;
    QPointer<QWidget> m_watched;
    bool m_painted = false;
    bool m_delivered = false;
};
