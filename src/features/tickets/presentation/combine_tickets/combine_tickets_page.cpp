#include "features/tickets/presentation/combine_tickets/combine_tickets_page.h"

#include "features/tickets/presentation/combine_tickets/combine_tickets_view.h"
#include "ui/router/app_router.h"
#include "ui/router/page_result.h"
#include "ui/widgets/request_hold.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

CombineTicketsPage::CombineTicketsPage(CombineTicketsView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("combineTicketsPage"));
    auto* appBar = new QWidget(this);
    appBar->setObjectName(QStringLiteral("appBar"));
    auto* back = new QToolButton(appBar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setArrowType(Qt::LeftArrow);
    back->setAutoRaise(true);
    auto* title = new QLabel(QStringLiteral("Mover a..."), appBar);
    title->setObjectName(QStringLiteral("appBarTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    auto* barLayout = new QHBoxLayout(appBar);
    barLayout->addWidget(back);
    barLayout->addWidget(title, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(m_view, 1);

    // The move's outcome must reach the screen that asked for it: the page
    // cannot be left while it runs.
    m_view->hold()->guard(back);
    connect(back, &QToolButton::clicked, this, [this] {
        if (AppRouter* router = AppRouter::of(this))
            router->pop();
    });
    connect(m_view, &CombineTicketsView::moved, this, [this] {
        // Once; a PIN screen asked over the page meanwhile is left first.
        if (std::exchange(m_moved, true))
            return;
        closePageWithResult(this, true);
    });
}
