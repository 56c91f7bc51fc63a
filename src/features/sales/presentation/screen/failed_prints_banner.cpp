/*
 * Shows the number of failed prints and opens their page on a tap, hiding itself whenever the
 * number is zero.
 */
#include "features/sales/presentation/screen/failed_prints_banner.h"

#include "core/printing/failed_prints.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/theme/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// prints may be null: nothing is connected then, and the banner stays hidden with a count of 0.
FailedPrintsBanner::FailedPrintsBanner(FailedPrints* prints, QWidget* parent)
    : QFrame(parent), m_prints(prints), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("failedPrintsBanner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 8, 4);
    auto* icon = new QLabel(this);
    setIconGlyph(icon, AppIcon::print, 24);
    m_text->setObjectName(QStringLiteral("failedPrintsBannerText"));
    m_text->setTextFormat(Qt::PlainText);
    auto* open = new QPushButton(kOpen, this);
    open->setObjectName(QStringLiteral("failedPrintsBannerOpen"));
    open->setProperty("posRole", QStringLiteral("textButton"));
    open->setMinimumHeight(40);
    connect(open, &QPushButton::clicked, this, [this] {
        AppRouter* router = AppRouter::of(this);
        // When the page is already among the router's locations the tap does nothing, so repeated
        // taps do not stack copies of it.
        if (router && !router->locations().contains(AppRoutes::printFailure))
            router->push(AppRoutes::printFailure);
    });
    row->addWidget(icon);
    row->addWidget(m_text, 1);
    row->addWidget(open);
    if (m_prints)
        connect(m_prints, &FailedPrints::changed, this, &FailedPrintsBanner::refresh);
    // The signal reports only later changes, so prints that already wait must be counted here.
    refresh();
}

void FailedPrintsBanner::refresh()
{
    const int count = m_prints ? m_prints->count() : 0;
    m_text->setText(kText.arg(count));
    setVisible(count > 0);
}
