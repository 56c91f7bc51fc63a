#include "ui/messages/top_banner_host.h"

#include "ui/messages/message_timings.h"
#include "ui/messages/overlay_lookup.h"
#include "ui/messages/top_banner_view.h"

#include <QEvent>
#include <QWidget>

namespace {
constexpr int kBannerMargin = 8;
constexpr int kHeight = 96;
} // namespace

bool showTopBanner(const QWidget* context, const QString& message, CustomSnackBarType kind)
{
    TopBannerHost* host = findOverlayHost<TopBannerHost>(context);
    if (!host)
        return false;
    host->show(message, kind);
    return true;
}

TopBannerHost::TopBannerHost(QWidget* root) : QObject(root), m_root(root)
{
    setObjectName(QStringLiteral("topBannerHost"));
    m_slide.setPropertyName("pos");
    m_slide.setEasingCurve(QEasingCurve::OutCubic);
    m_stay.setInterval(MessageTimings::bannerStay);
    connect(&m_stay, &ClockTimer::timeout, this, &TopBannerHost::slideOut);
    root->installEventFilter(this);
}

QRect TopBannerHost::shownGeometry() const
{
    return QRect(kBannerMargin, kBannerMargin, qMax(0, m_root->width() - 2 * kBannerMargin), kHeight);
}

void TopBannerHost::show(const QString& message, CustomSnackBarType kind)
{
    removeNow();
    auto* view = new TopBannerView(message, kind, m_root);
    connect(view, &TopBannerView::dismissRequested, this, &TopBannerHost::removeNow);
    m_view = view;
    const QRect shown = shownGeometry();
    view->setGeometry(shown.translated(0, -(shown.bottom() + 1)));
    view->show();
    view->raise();
    m_slide.setTargetObject(view);
    m_slide.setDuration(int(MessageTimings::bannerSlideIn.count()));
    m_slide.setStartValue(view->pos());
    m_slide.setEndValue(shown.topLeft());
    disconnect(&m_slide, &QPropertyAnimation::finished, nullptr, nullptr);
    connect(&m_slide, &QPropertyAnimation::finished, &m_stay, qOverload<>(&ClockTimer::start));
    m_slide.start();
}

void TopBannerHost::slideOut()
{
    if (!m_view)
        return;
    m_slide.stop();
    m_slide.setDuration(int(MessageTimings::bannerSlideOut.count()));
    m_slide.setStartValue(m_view->pos());
    m_slide.setEndValue(QPoint(m_view->x(), -m_view->height() - kBannerMargin));
    disconnect(&m_slide, &QPropertyAnimation::finished, nullptr, nullptr);
    connect(&m_slide, &QPropertyAnimation::finished, this, &TopBannerHost::removeNow);
    m_slide.start();
}

void TopBannerHost::removeNow()
{
    m_slide.stop();
    m_stay.stop();
    m_slide.setTargetObject(nullptr);
    discardOverlay(m_view);
}

bool TopBannerHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_root && event->type() == QEvent::Resize && m_view && m_slide.state() != QAbstractAnimation::Running)
        m_view->setGeometry(shownGeometry());
    return QObject::eventFilter(watched, event);
}
