#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QPoint>
#include <QRect>

class QWidget;

// Keeps the field being typed into on a page, and its form's main action,
// above the on-screen keyboard: while the keyboard covers them, the pages'
// area ends at the keyboard's top, as far as the page can shrink (its lists
// shorten and scroll the field into view), and moves up by what is still
// covered (the field first: it never goes above the window's top). Where the
// action cannot be kept in sight, the keyboard's Enter key presses it. All
// goes back once the keyboard hides or the focus leaves the pages. What
// KeyboardLift does for dialogs and sheets, this does for every page.
class PageLift : public QObject {
    Q_OBJECT
public:
    // `pages` is the area that holds the pages, moved as a whole.
    explicit PageLift(QWidget* pages, QObject* parent = nullptr);

    // How far up a page moves so that `field` and, room permitting, `action`
    // end above a keyboard whose top is `keyboardTop` (one coordinate system;
    // `action` may be null).
    static int offset(const QRect& field, const QRect& action, int keyboardTop);

    // The button a field's form is sent with: the closest default or filled
    // button of the nearest enclosing widget that holds one; none when no
    // widget up to the pages holds one.
    static QWidget* mainActionOf(QWidget* field, const QWidget* pages);

    // Lifts the pages for `field` under a keyboard at `keyboard` (global; an
    // empty rectangle when none shows); a null field puts them back.
    void liftFor(QWidget* field, const QRect& keyboard);

Q_SIGNALS:
    // The pages moved on the screen, or what they show moved inside them.
    void moved(QWidget* area);

protected:
    // A form that grows or moves while it is typed into (a refusal shown
    // under a field) is measured again; Enter on the field presses an
    // action left under the keyboard.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void place(QWidget* field, const QRect& keyboard);
    QWidget* focusedField() const;
    void watch(QWidget* field, QWidget* action);
    // The height the pages' area keeps above a keyboard whose top is
    // `keyboardTop` (the parent's coordinates).
    int shortenedHeight(int keyboardTop) const;

    QPointer<QWidget> m_pages;
    QList<QPointer<QWidget>> m_watched;
    QPointer<QWidget> m_field;
    QPointer<QWidget> m_action;
    bool m_actionCovered = false;
    QRect m_keyboard;
    bool m_followQueued = false;
    bool m_dropPending = false;
    QRect m_rest;
    bool m_lifted = false;
    bool m_scrolledInside = false;
};
