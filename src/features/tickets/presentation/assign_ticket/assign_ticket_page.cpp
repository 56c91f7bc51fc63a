#include "features/tickets/presentation/assign_ticket/assign_ticket_page.h"

#include "features/tickets/presentation/assign_ticket/assign_ticket_controller.h"
#include "features/tickets/presentation/assign_ticket/assign_ticket_view.h"
#include "ui/router/app_router.h"

#include <QVBoxLayout>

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
    connect(m_view, &AssignTicketView::transferred, this, [this] {
        // Once, while this page is on top.
        AppRouter* router = AppRouter::of(this);
        if (router && router->currentPage() == this)
            router->pop(true);
    });
    m_view->controller().loadEmployees();
}
