#include "features/tickets/presentation/combine_tickets/combine_tickets_page.h"

#include "features/tickets/presentation/combine_tickets/combine_tickets_view.h"
#include "ui/router/page_result.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/request_hold.h"

#include <QVBoxLayout>

#include <utility>

CombineTicketsPage::CombineTicketsPage(CombineTicketsView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("combineTicketsPage"));
    auto* appBar = new AppBar(QStringLiteral("Mover a..."), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(m_view, 1);

    // The move's outcome must reach the screen that asked for it: the page
    // cannot be left while it runs.
    m_view->hold()->guard(appBar->backButton());
    // Once; a PIN screen asked over the page meanwhile is left first. A
    // failed move whose tickets are gone ends the page as a move does, so
    // that the screen that opened it reads them again.
    auto leave = [this] {
        if (std::exchange(m_moved, true))
            return;
        closePageWithResult(this, true);
    };
    connect(m_view, &CombineTicketsView::moved, this, leave);
    connect(m_view, &CombineTicketsView::ticketsGone, this, leave);
}
