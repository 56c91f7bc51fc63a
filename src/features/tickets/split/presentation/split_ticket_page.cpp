/*
 * Wraps the editor view in a page without margins and turns Escape into the view's own leave
 * request.
 */
#include "features/tickets/split/presentation/split_ticket_page.h"

#include "features/tickets/split/presentation/split_ticket_view.h"

#include <QKeyEvent>
#include <QVBoxLayout>

SplitTicketPage::SplitTicketPage(SplitTicketView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("splitTicketPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void SplitTicketPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        m_view->requestLeave();
        // Returning here leaves the event accepted, so Escape does not travel on to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}
