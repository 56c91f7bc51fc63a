/*
 * Watches a window's state changes and turns minimising and restoring into a pause and a resume.
 * The pause sets a flag and pops a PIN page still on top; the resume consumes the flag and pushes
 * a new one, remembered for the next pause.
 */
#include "ui/router/resumed_access_guard.h"

#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/pin_route_argument.h"

#include <QEvent>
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
        // The event carries the old state while the window already reports the new one; comparing
        // them ignores changes such as maximising.
        const bool isMinimized = m_window->windowState().testFlag(Qt::WindowMinimized);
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
    if (m_router && m_pinPage && m_router->currentPage() == m_pinPage)
        m_router->pop();
}

void ResumedAccessGuard::resumed()
{
    // Without a preceding pause nothing is asked, so one pause leads to at most one PIN page.
    if (!m_wasPaused || !m_router)
        return;
    m_wasPaused = false;
    m_router->push(AppRoutes::pinCode, PinRouteArgument{PinCodeScreenType::resumedAccess}.toVariant());
    // The route is complete when its page is gone; the pointer then clears
    // itself, and a page closed by an earlier pause no longer counts.
    m_pinPage = m_router->currentPage();
}
