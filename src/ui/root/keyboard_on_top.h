#pragma once

#include <QObject>

#include <functional>

class QWindow;

// Keeps the on-screen keyboard's windows (its panel, its selection handles)
// above the terminal's own. They ask to stay on top but bypass the window
// manager, so nothing honours that: a sheet, dialog or list opened after the
// panel was built would stand over it, hiding its keys, and on a display
// without a compositor it blacks out everything above the keyboard. Every
// window that asks to stay on top is raised again whenever another window
// of ours shows and whenever the keyboard shows.
class KeyboardOnTop : public QObject {
    Q_OBJECT
public:
    using Raise = std::function<void(QWindow*)>;

    // `raise` puts a window on top of its siblings; the window system's own
    // unless a test watches it.
    explicit KeyboardOnTop(QObject* parent = nullptr, Raise raise = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyboardVisibilityChanged();
    // Once the window being shown stands, so the raise lands above it.
    void raiseLater();
    void raiseStayingOnTop();

    Raise m_raise;
    bool m_raiseQueued = false;
};
