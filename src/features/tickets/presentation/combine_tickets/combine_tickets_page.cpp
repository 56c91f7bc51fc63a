#include "features/tickets/presentation/combine_tickets/combine_tickets_page.h"

#include "features/tickets/presentation/combine_tickets/combine_tickets_view.h"
#include "ui/router/app_router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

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

    connect(back, &QToolButton::clicked, this, [this] {
        if (AppRouter* router = AppRouter::of(this))
            router->pop();
    });
    connect(m_view, &CombineTicketsView::moved, this, [this] {
        // Once, while this page is on top.
        AppRouter* router = AppRouter::of(this);
        if (router && router->currentPage() == this)
            router->pop(true);
    });
}
