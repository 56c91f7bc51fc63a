#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <chrono>
#include <optional>

class QWidget;
class QWindow;

// A tap acts on what was under the finger when the screen was last seen
// still. Whatever moves under a finger for the on-screen keyboard (a page or
// dialog lifted above it or let down again, a list scrolled to the field,
// the keyboard's own panel coming up) takes no tap until it has been painted
// where it stands and stood still long enough to be seen; at the spot of the tap that moved it, long enough
// for a repeated tap (a double tap, or a second one because nothing seemed
// to happen) to be over. The field being typed into takes every tap: a
// second tap on it only puts its cursor elsewhere.
//
// Taps are stopped at the window, before the toolkit hands them to a widget,
// so that a stopped tap gives no focus either.
class TapGuard : public QObject {
    Q_OBJECT
public:
    // How long a control that moved stands still before it is seen.
    static constexpr std::chrono::milliseconds kSeen{400};
    // How long a finger may come back to the spot it tapped (after the move
    // was seen, or after its last tap there that was stopped).
    static constexpr std::chrono::milliseconds kRepeat{1200};
    // How far from that spot a repeated tap lands.
    static constexpr int kSpot = 48;

    explicit TapGuard(QObject* parent = nullptr);
    ~TapGuard() override;

    // `area` (a page area, a dialog, a list's viewport) moved on the screen
    // just now, with all it holds.
    void moved(QWidget* area);

    // Whether a press at `global` on `target` (a widget of ours, or null for
    // the keyboard's panel) is taken now.
    bool takes(const QWidget* target, const QPoint& global) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { area, keyboard, uncovered };
    struct Move {
        Kind kind;
        QPointer<QWidget> area;  // what moved, for an area
        QRect region;            // what was uncovered (global), for the keyboard gone
        QDateTime at;
        std::optional<QPoint> spot;
        QDateTime repeatedAt;  // the last tap stopped at the spot
    };

    void record(Move move);
    // What moved has been painted where it now stands.
    void seen();
    void keyboardChanged();
    bool stops(const Move& move, const QPoint& global, const QDateTime& now) const;
    static bool atSpot(const Move& move, const QPoint& global);
    // The moves that stop a press at `global` on `target`.
    QList<qsizetype> stoppedBy(const QWidget* target, const QPoint& global) const;
    // The widget of ours under `global` in `window`; null when the window
    // is not one of our widgets' (the keyboard's panel).
    static QWidget* widgetAt(QWindow* window, const QPoint& global, bool* ours);

    QList<Move> m_moves;
    std::optional<QPoint> m_lastPress;
    QDateTime m_lastPressAt;
    QRect m_keyboard;
    bool m_swallowing = false;
    bool m_unseen = false;
};
