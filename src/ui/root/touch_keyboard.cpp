#include "ui/root/touch_keyboard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

TouchKeyboard::TouchKeyboard(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("touchKeyboard"));
    qApp->installEventFilter(this);
}

bool TouchKeyboard::takesText(const QWidget* widget)
{
    return widget && widget->testAttribute(Qt::WA_InputMethodEnabled) && widget->isEnabled()
        && !widget->property("readOnly").toBool();
}

void TouchKeyboard::withoutTextHandles(QWidget* field)
{
    // The keyboard's handles for the cursor and the selection are windows of
    // their own, see-through only where a compositor blends them: a till's
    // kiosk session usually has none, and they showed as black squares over
    // every amount field, whose text is selected when it takes the focus.
    const Qt::InputMethodHints hints = field->inputMethodHints();
    if (!hints.testFlag(Qt::ImhNoTextHandles))
        field->setInputMethodHints(hints | Qt::ImhNoTextHandles);
}

bool TouchKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (type == QEvent::FocusIn && takesText(widget))
        withoutTextHandles(widget);
    if (type == QEvent::FocusIn && reason == Qt::MouseFocusReason && takesText(widget)) {
        m_field = widget;
        QGuiApplication::inputMethod()->show();
        Q_EMIT shown(widget);
    } else if (type == QEvent::FocusOut && widget == m_field && reason != Qt::ActiveWindowFocusReason
               && reason != Qt::PopupFocusReason) {
        // The focus has already moved on when the old field hears of it.
        if (!takesText(QApplication::focusWidget())) {
            m_field = nullptr;
            QGuiApplication::inputMethod()->hide();
            Q_EMIT hidden();
        }
    }
    return false;
}
