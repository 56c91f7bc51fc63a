/*
 * Slides a banner in from above the root, lets it stay and slides it out. show starts the slide
 * in, its end starts m_stay, the timeout calls slideOut, and the end of that slide calls
 * removeNow. One animation serves both directions, so each start replaces its finished connection.
 * A dismissal or a new banner cuts the sequence short through removeNow.
 */
#include "ui/messages/top_banner_host.h"

#include "ui/messages/message_timings.h"
#include "ui/messages/overlay_lookup.h"
#include "ui/messages/top_banner_view.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace {
constexpr int kBannerMargin = 8;
constexpr int kHeight = 96;
// Room under the icon's lowest point.
constexpr int kIconRoom = 4;
constexpr int kNarrowest = 240;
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
    // A banner whose icon reaches lower than usual gets a taller band.
    const int height = m_view ? qMax(kHeight, m_view->iconReach() + kIconRoom) : kHeight;
    const QRect band(kBannerMargin, kBannerMargin, qMax(0, m_root->width() - 2 * kBannerMargin), height);
    // What the screen keeps in sight (the total and the change after a sale)
    // stays uncovered: the banner takes the widest stretch of the top edge
    // beside them, when one is wide enough to read.
    QList<QPair<int, int>> taken;
    for (const QWidget* widget : m_root->findChildren<QWidget*>()) {
        if (!widget->property(kKeepClearProperty).toBool() || !widget->isVisible() || widget->visibleRegion().isEmpty())
            continue;
        QRect drawn(widget->mapTo(m_root, QPoint(0, 0)), widget->size());
        // A label that is not right-aligned counts only as wide as its text needs, so its empty
        // remainder stays usable.
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !(label->alignment() & Qt::AlignRight))
            drawn.setWidth(qMin(drawn.width(), label->sizeHint().width()));
        if (drawn.intersects(band))
            taken.append({drawn.left(), drawn.right()});
    }
    if (taken.isEmpty())
        return band;
    std::sort(taken.begin(), taken.end());
    QRect widest;
    int from = band.left();
    // A sentinel just past the right edge makes the loop measure the last stretch too. With the
    // band at 8 to 791 and 300 to 500 taken, the stretches are 284 and 283 wide, and the first
    // wins.
    taken.append({band.right() + 1, band.right() + 1});
    for (const auto& [left, right] : taken) {
        // `end` is exclusive. Only the sentinel lies past the band, so it alone gets no margin.
        const int end = left > band.right() ? left : left - kBannerMargin;
        if (end - from > widest.width())
            widest = QRect(from, band.top(), end - from, band.height());
        from = qMax(from, right + 1 + kBannerMargin);
    }
    // With too little room beside them, the banner takes the full band and covers them.
    return widest.width() >= kNarrowest ? widest : band;
}

void TopBannerHost::show(const QString& message, CustomSnackBarType kind)
{
    removeNow();
    auto* view = new TopBannerView(message, kind, m_root);
    connect(view, &TopBannerView::dismissRequested, this, &TopBannerHost::removeNow);
    // Set before shownGeometry, which asks the view how far its icon reaches.
    m_view = view;
    const QRect shown = shownGeometry();
    // Moves the banner up until its bottom is at -1, just out of sight: a band ending at 103 moves
    // by 104.
    view->setGeometry(shown.translated(0, -(shown.bottom() + 1)));
    view->show();
    view->raise();
    m_slide.setTargetObject(view);
    m_slide.setDuration(int(MessageTimings::bannerSlideIn.count()));
    m_slide.setStartValue(view->pos());
    m_slide.setEndValue(shown.topLeft());
    // Drops the link left by an earlier slide out, which would remove this banner as soon as it
    // arrived.
    disconnect(&m_slide, &QPropertyAnimation::finished, nullptr, nullptr);
    // The stay is counted from the banner's arrival, not from the start of the slide.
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
    // Ends wholly above the root: a height of 96 gives y -104.
    m_slide.setEndValue(QPoint(m_view->x(), -m_view->height() - kBannerMargin));
    disconnect(&m_slide, &QPropertyAnimation::finished, nullptr, nullptr);
    connect(&m_slide, &QPropertyAnimation::finished, this, &TopBannerHost::removeNow);
    m_slide.start();
}

void TopBannerHost::removeNow()
{
    m_slide.stop();
    m_stay.stop();
    // The view is about to be deleted, so the animation lets go of it; the next show sets a new
    // target.
    m_slide.setTargetObject(nullptr);
    discardOverlay(m_view);
}

bool TopBannerHost::eventFilter(QObject* watched, QEvent* event)
{
    // Skipped during a slide, because the animation sets the position itself at each step.
    if (watched == m_root && event->type() == QEvent::Resize && m_view && m_slide.state() != QAbstractAnimation::Running)
        m_view->setGeometry(shownGeometry());
    return QObject::eventFilter(watched, event);
}
