/*
 * Moves the dialog that holds the focus clear of the on-screen keyboard and puts it back
 * afterwards. Keyboard and focus changes all pass through follow() to apply(), which works out the
 * new place from the geometry saved before the lift, so repeated calls do not add up. Putting a
 * dialog back waits for the end of a press, but turning to another dialog restores the first at
 * once.
 */
#include "ui/root/keyboard_lift.h"

#include "ui/root/keyboard_area.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

KeyboardLift::KeyboardLift(QObject* parent) : QObject(parent)
{
    QInputMethod* input = QGuiApplication::inputMethod();
    connect(input, &QInputMethod::keyboardRectangleChanged, this, &KeyboardLift::follow);
    connect(input, &QInputMethod::visibleChanged, this, &KeyboardLift::follow);
    connect(qApp, &QApplication::focusChanged, this, &KeyboardLift::follow);
}

QRect KeyboardLift::lifted(const QRect& dialog, const QRect& keyboard, const QRect& window)
{
    if (keyboard.isEmpty() || !dialog.intersects(keyboard))
        return dialog;
    const int room = keyboard.top() - window.top();
    QRect moved = dialog;
    // With the window's top at 0, the keyboard's at 400 and a dialog from 100 to 599, the room is
    // 400: the height drops from 500 to 400, the bottom moves to 399 and the top lands on 0.
    moved.setHeight(std::min(dialog.height(), std::max(room, 0)));
    moved.moveBottom(std::min(dialog.bottom(), keyboard.top() - 1));
    if (moved.top() < window.top())
        moved.moveTop(window.top());
    return moved;
}

void KeyboardLift::follow()
{
    apply(false);
}

void KeyboardLift::apply(bool pressOver)
{
    const QRect keyboard = KeyboardArea::onScreen();
    QWidget* focus = QApplication::focusWidget();
    QWidget* dialog = focus ? focus->window() : nullptr;
    if (keyboard.isEmpty() || !qobject_cast<QDialog*>(dialog) || !dialog->parentWidget()) {
        if (!m_lifted || pressOver) {
            restore();
            return;
        }
        // The dialog goes back once the press that hid the keyboard is over.
        if (!m_dropPending) {
            // Several signals may arrive during one press; the flag lets only the first register a
            // return.
            m_dropPending = true;
            KeyboardArea::afterPress(this, [this] {
                m_dropPending = false;
                // Looks at keyboard and focus afresh, so a dialog whose keyboard has come back
                // meanwhile stays lifted.
                apply(true);
            });
        }
        return;
    }
    if (dialog != m_lifted) {
        restore();
        m_lifted = dialog;
        // Saved only when the lifted dialog changes; saving on each call would record the lifted
        // place as the one to return to.
        m_before = dialog->geometry();
    }
    const QWidget* window = dialog->parentWidget()->window();
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    place(dialog, lifted(m_before, keyboard, area));
}

void KeyboardLift::restore()
{
    if (m_lifted)
        place(m_lifted, m_before);
    m_lifted = nullptr;
}

void KeyboardLift::place(QWidget* dialog, const QRect& geometry)
{
    if (dialog->geometry() == geometry)
        return;
    dialog->setGeometry(geometry);
    Q_EMIT moved(dialog);
}
