/*
 * Shows queued snack bars one at a time over the bottom of the root. show appends a bar and, if
 * none is on screen, starts it at once; after that the timer or hideCurrent calls showNext, which
 * discards the current view and builds the next until the queue is empty. place sets the position,
 * again on each resize of the root.
 */
#include "ui/messages/snack_bar_host.h"

#include "ui/messages/clear_place.h"
#include "ui/messages/message_timings.h"
#include "ui/messages/overlay_lookup.h"
#include "ui/theme/theme_style.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int kBarMargin = 15;
constexpr int kBarIconSize = 35;
// Narrower than this, a bar goes up rather than aside.
constexpr int kLeastWidth = 320;
} // namespace

SnackBarHost::SnackBarHost(QWidget* root) : QObject(root), m_root(root)
{
    setObjectName(QStringLiteral("snackBarHost"));
    m_timer.setInterval(MessageTimings::snackBar);
    connect(&m_timer, &ClockTimer::timeout, this, &SnackBarHost::showNext);
    root->installEventFilter(this);
}

void SnackBarHost::show(const SnackBar& bar)
{
    // Even a bar shown at once passes through the queue, since showNext takes its bar from there.
    m_queue.push_back(bar);
    if (!m_view)
        showNext();
}

void SnackBarHost::hideCurrent()
{
    if (!m_view)
        return;
    // Stopped first, so the old bar's timer does not run on when nothing is waiting.
    m_timer.stop();
    showNext();
}

void SnackBarHost::showNext()
{
    discardOverlay(m_view);
    if (m_queue.empty())
        return;
    // Copied, because pop_front destroys the element.
    const SnackBar bar = m_queue.front();
    m_queue.pop_front();

    const ColorScheme& scheme = ThemeStyle::colorSchemeOf(m_root);
    auto* view = new QFrame(m_root);
    view->setObjectName(QStringLiteral("snackBar"));
    view->setAttribute(Qt::WA_StyledBackground);
    // A bar has no action of its own: a tap on it reaches the page under it.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setStyleSheet(QStringLiteral("QFrame#snackBar { background: %1; border-radius: 4px; }")
                            .arg(ThemeStyle::css(bar.background.value_or(scheme.inverseSurface))));
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(16, 8, 16, 8);
    auto* message = new QLabel(bar.message, view);
    message->setObjectName(QStringLiteral("snackBarMessage"));
    // Plain text shows any markup in a message literally.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ThemeStyle::css(bar.textColor)));
    layout->addWidget(message, 1);
    if (bar.icon) {
        const GlyphText glyph = glyphText(*bar.icon, kBarIconSize);
        auto* icon = new QLabel(glyph.text, view);
        icon->setObjectName(QStringLiteral("snackBarIcon"));
        icon->setFont(glyph.font);
        icon->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        layout->addWidget(icon);
    }
    // Set before place, which does nothing without a view. Placing before showing keeps the bar
    // from appearing elsewhere first.
    m_view = view;
    place();
    view->show();
    view->raise();
    m_timer.start();
    // Emitted last, so a slot that calls hideCurrent finds the view set and the timer running.
    Q_EMIT barShown(bar.message);
}

void SnackBarHost::place()
{
    if (!m_view)
        return;
    const int width = qMax(0, m_root->width() - 2 * kBarMargin);
    const auto heightFor = [this](int w) { return qMax(48, m_view->heightForWidth(w)); };
    const int height = heightFor(width);
    // In an 800 by 600 root a bar 48 high is 770 wide and starts at y 537. In a root under 350
    // wide the bar is narrower than kLeastWidth, so its own width becomes the least accepted.
    const QRect wanted(kBarMargin, m_root->height() - kBarMargin - height, width, height);
    // Above the bottom edge, beside or above the buttons there.
    m_view->setGeometry(clearPlace(m_root, wanted, qMin(width, kLeastWidth), heightFor));
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event)
{
    // The root already has its new size when this event arrives.
    if (watched == m_root && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}
