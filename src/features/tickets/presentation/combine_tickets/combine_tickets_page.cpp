#include "features/tickets/presentation/combine_tickets/combine_tickets_page.h"

#include "features/tickets/presentation/combine_tickets/combine_tickets_view.h"
#include "ui/router/app_router.h"
#include "ui/widgets/app_bar.h"

#include <QVBoxLayout>

CombineTicketsPage::CombineTicketsPage(CombineTicketsView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("combineTicketsPage"));
    auto* appBar = new AppBar(QStringLiteral("Mover a..."), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(m_view, 1);

    connect(m_view, &CombineTicketsView::moved, this, [this] {
        // Once, while this page is on top.
        AppRouter* router = AppRouter::of(this);
        if (router && router->currentPage() == this)
            router->pop(true);
    });
}
