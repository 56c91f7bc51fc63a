/*
 * Shows one short text at a time near the bottom of the root, where a new toast replaces the old
 * one instead of waiting. showToast finds the host from a widget; show removes the old label,
 * builds and places the new one and starts the timer that dismisses it. A resize of the root
 * places it again.
 */
#include "ui/messages/toast_host.h"

#include "ui/messages/clear_place.h"
#include "ui/messages/message_timings.h"
#include "ui/messages/overlay_lookup.h"
#include "ui/theme/theme_style.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace {
constexpr int kBottomMargin = 64;
const QColor kDefaultBackground(0x32, 0x32, 0x32);
} // namespace

bool showToast(const QWidget* context, const QString& message, ToastLength length, std::optional<QColor> background)
{
    ToastHost* host = findOverlayHost<ToastHost>(context);
    if (!host)
        return false;
    host->show(message, length, background);
    return true;
}

ToastHost::ToastHost(QWidget* root) : QObject(root), m_root(root)
{
    setObjectName(QStringLiteral("toastHost"));
    connect(&m_timer, &ClockTimer::timeout, this, &ToastHost::dismiss);
    root->installEventFilter(this);
}

void ToastHost::show(const QString& message, ToastLength length, std::optional<QColor> background)
{
    // This also stops the old timer, whose remaining time would otherwise apply to the new toast.
    dismiss();
    auto* view = new QLabel(message, m_root);
    view->setObjectName(QStringLiteral("toast"));
    view->setTextFormat(Qt::PlainText);
    view->setWordWrap(true);
    view->setAlignment(Qt::AlignCenter);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setStyleSheet(QStringLiteral("QLabel#toast { background: %1; color: white; border-radius: 18px;"
                                       " padding: 10px 20px; }")
                            .arg(ThemeStyle::css(background.value_or(kDefaultBackground))));
    // place works on m_view, so it must be set first.
    m_view = view;
    place();
    view->show();
    view->raise();
    m_timer.start(length == ToastLength::longTime ? MessageTimings::toastLong : MessageTimings::toastShort);
}

void ToastHost::dismiss()
{
    m_timer.stop();
    discardOverlay(m_view);
}

void ToastHost::place()
{
    if (!m_view)
        return;
    const int maxWidth = qMax(0, m_root->width() - 48);
    // The limit comes before adjustSize so that long text wraps, leaving 24 pixels on each side.
    m_view->setMaximumWidth(maxWidth);
    m_view->adjustSize();
    const QSize size = m_view->size();
    // In an 800 by 600 root, a toast of 200 by 40 gets x 300 and y 496.
    const QRect wanted(QPoint((m_root->width() - size.width()) / 2, m_root->height() - kBottomMargin - size.height()), size);
    // The least width is the toast's own, so it moves aside or up but is not narrowed, and its
    // height stays fixed.
    m_view->setGeometry(clearPlace(m_root, wanted, size.width(), [size](int) { return size.height(); }));
}

bool ToastHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_root && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}
