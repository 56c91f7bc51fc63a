#pragma once

#include <QObject>
#include <QPointer>

class AppRouter;
class QWidget;

// Asks for a PIN again when the application comes back from the
// background: minimising the window pauses it, restoring it resumes it.
// A pause while the PIN screen it opened is still shown closes that screen,
// so every return asks anew.
class ResumedAccessGuard : public QObject {
    Q_OBJECT
public:
    ResumedAccessGuard(QWidget* window, AppRouter* router, QObject* parent = nullptr);

    void paused();
    void resumed();

    bool wasPaused() const { return m_wasPaused; }
    // Whether the PIN screen opened by the last return is still there.
    bool pinShown() const { return !m_pinPage.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QPointer<AppRouter> m_router;
    QPointer<QWidget> m_pinPage;
    bool m_wasPaused = false;
};
