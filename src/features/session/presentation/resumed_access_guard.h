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
    bool pinShown() const { return m_pinShown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QPointer<AppRouter> m_router;
    QPointer<QWidget> m_pinPage;
    bool m_wasPaused = false;
    bool m_pinShown = false;
    int m_generation = 0;
};
