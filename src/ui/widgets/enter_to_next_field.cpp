/*
 * Watches a form for plain Enter presses that its fields did not consume and turns them into a
 * focus move. The filter finds the focused field, walks the window's focus chain for the next
 * usable one in the form, and swallows the key only if it found one. In all other cases the event
 * goes on to the form.
 */
#include "ui/widgets/enter_to_next_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

bool isField(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return !text->isReadOnly();
    return false;
}

// Read-only, hidden or disabled fields, and those Tab cannot reach, are skipped over.
bool takesTyping(const QWidget* widget)
{
    return isField(widget) && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

bool isEnter(const QKeyEvent* key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // The keypad's Enter carries KeypadModifier, which is ignored here; Shift or Ctrl with Enter
    // still disqualifies the key.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier;
}

} // namespace

EnterToNextField::EnterToNextField(QWidget* form) : QObject(form), m_form(form)
{
    form->installEventFilter(this);
}

void EnterToNextField::install(QWidget* form)
{
    // A second install on the same form adds nothing, as two filters could move the focus twice.
    if (form && !form->findChild<EnterToNextField*>(QString(), Qt::FindDirectChildrenOnly))
        new EnterToNextField(form);
}

QWidget* EnterToNextField::nextField(const QWidget* field, const QWidget* form)
{
    if (!field || !form)
        return nullptr;
    // The chain runs round the whole window: past its end come the first
    // fields again, which are not next.
    const QWidget* window = field->window();
    // Reaching the window means the chain has wrapped: with fields A and B, the walk from B meets
    // the window before A and yields null.
    for (QWidget* widget = field->nextInFocusChain(); widget && widget != field && widget != window;
         widget = widget->nextInFocusChain()) {
        if (form->isAncestorOf(widget) && takesTyping(widget))
            return widget;
    }
    return nullptr;
}

bool EnterToNextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_form || event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event)))
        return QObject::eventFilter(watched, event);
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !m_form->isAncestorOf(focus) || !isField(focus))
        return QObject::eventFilter(watched, event);
    QWidget* next = nextField(focus, m_form);
    if (!next)
        return QObject::eventFilter(watched, event);
    // Returning true afterwards keeps the key from the form, where a dialog could press its
    // default button.
    next->setFocus(Qt::TabFocusReason);
    return true;
}
