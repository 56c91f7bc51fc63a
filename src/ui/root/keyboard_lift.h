#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

// Keeps the sheet or dialog being typed into above the on-screen keyboard:
// while the keyboard covers part of it, the dialog moves up (never above its
// window's top) and, when still too tall, gives up height; it goes back
// where it was once the keyboard hides or the focus leaves it.
class KeyboardLift : public QObject {
    Q_OBJECT
public:
    explicit KeyboardLift(QObject* parent = nullptr);

    // Where a dialog at `dialog` (global) stands when a keyboard covers
    // `keyboard` (global), inside the window's `window` (global).
    static QRect lifted(const QRect& dialog, const QRect& keyboard, const QRect& window);

Q_SIGNALS:
    // A dialog moved on the screen, lifted or let down.
    void moved(QWidget* dialog);

private:
    void follow();
    // pressOver: no press is under way any more, the dialog may go back.
    void apply(bool pressOver);
    void restore();
    void place(QWidget* dialog, const QRect& geometry);

    QPointer<QWidget> m_lifted;
    QRect m_before;
    bool m_dropPending = false;
};
