/*
 * Fills the page with the assign view and turns its signals into navigation: back pops the route,
 * a finished hand-over closes the page with true. The first employee load starts last, once the
 * signals are connected.
 */
#include "features/tickets/presentation/assign_ticket/assign_ticket_page.h"

#include "features/tickets/presentation/assign_ticket/assign_ticket_controller.h"
#include "features/tickets/presentation/assign_ticket/assign_ticket_view.h"
#include "ui/router/app_router.h"
#include "ui/router/page_result.h"

#include <QVBoxLayout>

#include <utility>

AssignTicketPage::AssignTicketPage(AssignTicketView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("assignTicketPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &AssignTicketView::backRequested, this, [this] {
        if (AppRouter* router = AppRouter::of(this))
            router->pop();
    });
    // The view can emit this again with later state changes, so m_transferred lets only the first
    // through.
    connect(m_view, &AssignTicketView::transferred, this, [this] {
        // Once; a PIN screen asked over the page meanwhile is left first.
        if (std::exchange(m_transferred, true))
            return;
        closePageWithResult(this, true);
    });
    m_view->controller().loadEmployees();
}
