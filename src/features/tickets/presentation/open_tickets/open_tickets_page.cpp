/*
 * Fills the page with the view and turns its signals into router pops: an empty one for the back
 * arrow, one carrying the ticket for a choice. Without a router around the page both do nothing.
 */
#include "features/tickets/presentation/open_tickets/open_tickets_page.h"

#include "features/tickets/presentation/open_tickets/open_tickets_view.h"
#include "ui/router/app_router.h"

#include <QVBoxLayout>

OpenTicketsPage::OpenTicketsPage(OpenTicketsView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("openTicketsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &OpenTicketsView::backRequested, this, [this] {
        if (AppRouter* router = AppRouter::of(this))
            router->pop();
    });
    connect(m_view, &OpenTicketsView::ticketChosen, this, [this](const Ticket& ticket) {
        if (AppRouter* router = AppRouter::of(this))
            router->pop(QVariant::fromValue(ticket));
    });
    // The view's constructor only shows the state it finds, so the first load starts here.
    m_view->reload();
}
