/*
 * Raises the windows flagged to stay on top whenever a widget window shows or the keyboard becomes
 * visible. Both triggers meet in raiseLater(), which queues one pass on the event loop however
 * many arrive before it runs.
 */
#include "ui/root/keyboard_on_top.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>
#include <QWindow>

// An empty `raise` is replaced by QWindow::raise(), so m_raise can be called without a check.
KeyboardOnTop::KeyboardOnTop(QObject* parent, Raise raise)
    : QObject(parent), m_raise(raise ? std::move(raise) : Raise([](QWindow* window) { window->raise(); }))
{
    setObjectName(QStringLiteral("keyboardOnTop"));
    qApp->installEventFilter(this);
    connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, this,
            &KeyboardOnTop::keyboardVisibilityChanged);
}

bool KeyboardOnTop::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        raiseLater();
    // The event is only observed; returning true would keep it from its receiver.
    return false;
}

void KeyboardOnTop::keyboardVisibilityChanged()
{
    if (QGuiApplication::inputMethod()->isVisible())
        raiseLater();
}

void KeyboardOnTop::raiseLater()
{
    if (m_raiseQueued)
        return;
    m_raiseQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the pass, so that a window shown during it can queue another.
            m_raiseQueued = false;
            raiseStayingOnTop();
        },
        Qt::QueuedConnection);
}

void KeyboardOnTop::raiseStayingOnTop()
{
    // A hidden panel too: a window keeps its place in the stack while
    // hidden, and the keyboard shows again where it was left.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Without a handle the window has no platform window yet, so there is nothing to raise.
        if (window->handle() && window->flags().testFlag(Qt::WindowStaysOnTopHint))
            m_raise(window);
    }
}
