/*
 * Recent moves on the screen are kept in m_moves and decide which presses get through. moved() and
 * keyboardChanged() add to them by record(), the next widget paint stamps them as seen, and
 * stops() measures its waits from that stamp. For a press that reaches a window, eventFilter()
 * finds the widget beneath and asks stoppedBy() which moves block it. It then either swallows the
 * gesture up to its release or remembers the press as the spot for moves that follow.
 */
#include "ui/root/tap_guard.h"

#include "core/clock/clock.h"
#include "ui/root/keyboard_area.h"
#include "ui/root/touch_keyboard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineF>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

namespace {

bool isPress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin;
}

bool isRelease(QEvent::Type type)
{
    return type == QEvent::MouseButtonRelease || type == QEvent::TouchEnd || type == QEvent::TouchCancel;
}

bool isMotion(QEvent::Type type)
{
    return type == QEvent::MouseMove || type == QEvent::TouchUpdate;
}

std::optional<QPoint> globalPositionOf(QEvent* event)
{
    if (auto* pointer = dynamic_cast<QSinglePointEvent*>(event))
        return pointer->globalPosition().toPoint();
    if (auto* touch = dynamic_cast<QTouchEvent*>(event); touch && !touch->points().isEmpty())
        return touch->points().constFirst().globalPosition().toPoint();
    return std::nullopt;
}

} // namespace

TapGuard::TapGuard(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("tapGuard"));
    qApp->installEventFilter(this);
    QInputMethod* input = QGuiApplication::inputMethod();
    connect(input, &QInputMethod::visibleChanged, this, &TapGuard::keyboardChanged);
    connect(input, &QInputMethod::keyboardRectangleChanged, this, &TapGuard::keyboardChanged);
}

TapGuard::~TapGuard()
{
    qApp->removeEventFilter(this);
}

void TapGuard::moved(QWidget* area)
{
    if (area)
        record({Kind::area, area, {}, {}, {}});
}

void TapGuard::keyboardChanged()
{
    const QRect now = KeyboardArea::onScreen();
    // Two signals lead here, so a rectangle already recorded is dropped; recording it again would
    // restart the wait. A change between two shown rectangles records both the old region and the
    // new panel.
    if (now == m_keyboard)
        return;
    // What the panel left bare shows the page that was under it.
    if (!m_keyboard.isEmpty())
        record({Kind::uncovered, nullptr, m_keyboard, {}, {}});
    if (!now.isEmpty())
        record({Kind::keyboard, nullptr, now, {}, {}});
    m_keyboard = now;
}

void TapGuard::record(Move move)
{
    const QDateTime now = Clock::current().now();
    // Seen from the first frame painted after it, which may come long
    // after it when the keyboard's panel is built for the first time.
    move.at = QDateTime();
    m_unseen = true;
    // A move 300 ms after the last accepted press keeps that press as its spot; one 1300 ms after
    // gets none, so only the kSeen wait applies to it.
    if (m_lastPress && m_lastPressAt.msecsTo(now) < kRepeat.count())
        move.spot = m_lastPress;
    // Expired moves are pruned only when a new one arrives. An unpainted move has no time yet and
    // stays, unless its area is gone.
    m_moves.removeIf([&](const Move& old) {
        const QDateTime& last = old.repeatedAt.isValid() ? old.repeatedAt : old.at;
        return (last.isValid() && last.msecsTo(now) >= kRepeat.count()) || (old.kind == Kind::area && !old.area);
    });
    m_moves.append(move);
}

void TapGuard::seen()
{
    const QDateTime now = Clock::current().now();
    // One paint of any widget stamps all waiting moves. Earlier stamps are kept, so later paints
    // do not prolong a wait.
    for (Move& move : m_moves) {
        if (!move.at.isValid())
            move.at = now;
    }
    m_unseen = false;
}

// For a move seen at 0 ms, presses it covers are stopped until 400 ms, and those at its spot until
// 1200 ms. One stopped there at 1000 ms sets repeatedAt and extends the spot's wait to 2200 ms.
bool TapGuard::stops(const Move& move, const QPoint& global, const QDateTime& now) const
{
    if (!move.at.isValid())
        return true;
    if (move.at.msecsTo(now) < kSeen.count())
        return true;
    // A finger that keeps tapping its spot, each tap soon after the last.
    const QDateTime& last = move.repeatedAt.isValid() ? move.repeatedAt : move.at;
    return last.msecsTo(now) < kRepeat.count() && atSpot(move, global);
}

bool TapGuard::atSpot(const Move& move, const QPoint& global)
{
    // Straight-line distance, limit included: 30 across and 30 down is about 42, a repeat; 40 and
    // 40 is about 57, another place.
    return move.spot && QLineF(*move.spot, global).length() <= kSpot;
}

bool TapGuard::takes(const QWidget* target, const QPoint& global) const
{
    return stoppedBy(target, global).isEmpty();
}

QList<qsizetype> TapGuard::stoppedBy(const QWidget* target, const QPoint& global) const
{
    // The field typed into: a second tap only moves its cursor.
    if (target && target->hasFocus() && TouchKeyboard::takesText(target))
        return {};
    const QDateTime now = Clock::current().now();
    QList<qsizetype> stopping;
    for (qsizetype i = 0; i < m_moves.size(); ++i) {
        const Move& move = m_moves.at(i);
        bool under = false;
        // A moved area blocks itself and its descendants, while an uncovered region blocks our
        // widgets only inside its rectangle.
        switch (move.kind) {
        case Kind::area: under = target && move.area && (move.area == target || move.area->isAncestorOf(target)); break;
        case Kind::keyboard: under = !target; break;
        case Kind::uncovered: under = target && move.region.contains(global); break;
        }
        if (under && stops(move, global, now))
            stopping.append(i);
    }
    return stopping;
}

QWidget* TapGuard::widgetAt(QWindow* window, const QPoint& global, bool* ours)
{
    *ours = false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != window)
            continue;
        *ours = true;
        // childAt() gives null on the window's bare surface, so the top widget is returned; null
        // is kept for foreign windows.
        QWidget* child = top->childAt(top->mapFromGlobal(global));
        return child ? child : top;
    }
    return nullptr;
}

bool TapGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && m_unseen && watched->isWidgetType())
        seen();
    // At the window, before the toolkit finds the widget and gives it focus.
    if (!watched->isWindowType())
        return false;
    // The rest of a stopped gesture goes too, or a widget would receive the end of a press it
    // never got. A new plain press is not caught here and is judged afresh.
    if (m_swallowing && (isRelease(type) || isMotion(type) || type == QEvent::MouseButtonDblClick)) {
        if (isRelease(type))
            m_swallowing = false;
        event->accept();
        return true;
    }
    if (!isPress(type))
        return false;
    const std::optional<QPoint> global = globalPositionOf(event);
    if (!global)
        return false;
    bool ours = false;
    QWidget* target = widgetAt(static_cast<QWindow*>(watched), *global, &ours);
    if (ours && !target)
        return false;
    if (const QList<qsizetype> stopping = stoppedBy(target, *global); !stopping.isEmpty()) {
        // A stopped tap at the spot: the next one there is a repeat of it.
        for (const qsizetype i : stopping) {
            if (atSpot(m_moves.at(i), *global))
                m_moves[i].repeatedAt = Clock::current().now();
        }
        m_swallowing = true;
        event->accept();
        return true;
    }
    // Only presses let through become the spot of a later move. A double click does not renew the
    // time of the press before it.
    if (type != QEvent::MouseButtonDblClick) {
        m_lastPress = global;
        m_lastPressAt = Clock::current().now();
    }
    return false;
}
