/*
 * Watches the window's state changes and turns them into paused and resumed. A pause sets a flag
 * and closes a PIN page still on top; the next resume uses up the flag and pushes a new one.
 */
#include "features/session/presentation/resumed_access_guard.h"

#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "model/enums/screen_enums.h"

#include <QEvent>
#include <QVariantMap>
#include <QWidget>
#include <QWindowStateChangeEvent>

ResumedAccessGuard::ResumedAccessGuard(QWidget* window, AppRouter* router, QObject* parent)
    : QObject(parent), m_window(window), m_router(router)
{
    if (window)
        window->installEventFilter(this);
}

bool ResumedAccessGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool wasMinimized = change->oldState().testFlag(Qt::WindowMinimized);
        const bool isMinimized = m_window->windowState().testFlag(Qt::WindowMinimized);
        // Only a change of the minimized flag counts; going from maximized to normal triggers
        // neither call.
        if (isMinimized && !wasMinimized)
            paused();
        else if (wasMinimized && !isMinimized)
            resumed();
    }
    return QObject::eventFilter(watched, event);
}

void ResumedAccessGuard::paused()
{
    m_wasPaused = true;
    // Pops only while the PIN page is the current one, so a page above it is not removed by
    // mistake.
    if (m_pinShown && m_router && m_pinPage && m_router->currentPage() == m_pinPage)
        m_router->pop();
}

void ResumedAccessGuard::resumed()
{
    // A resume without a pause before it asks for nothing.
    if (!m_wasPaused || !m_router)
        return;
    m_wasPaused = false;
    m_pinShown = true;
    const int generation = ++m_generation;
    m_router->push(AppRoutes::pinCode,
                   QVariantMap{{QStringLiteral("type"), enumName(PinCodeScreenType::resumedAccess)}});
    m_pinPage = m_router->currentPage();
    if (!m_pinPage) {
        m_pinShown = false;
        return;
    }
    // The route is complete when its page is gone; a page closed by an
    // earlier pause must not clear the flag of the one shown now.
    connect(m_pinPage, &QObject::destroyed, this, [this, generation] {
        // If page 1 is destroyed only after page 2 was pushed, its generation 1 no longer equals 2
        // and the flag stays set.
        if (generation == m_generation)
            m_pinShown = false;
    });
}
