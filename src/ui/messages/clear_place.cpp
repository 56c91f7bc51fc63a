/*
 * Finds a rectangle for a message that keeps clear of the visible controls under a root widget.
 * clearPlace collects the control rectangles once, in root coordinates, then climbs from the
 * wanted band: at each height it tries the whole band, then its widest gap, then moves above the
 * highest control in the way.
 */
#include "ui/messages/clear_place.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace {

// Room kept between a message and a control.
constexpr int kGap = 8;

// Matches by base class, so check boxes and tool buttons count as buttons. A control drawn on a
// plain QWidget is not recognised.
bool isControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// Messages and what they hold let taps through: they are no controls.
bool letsTapsThrough(const QWidget* widget, const QWidget* root)
{
    for (const QWidget* w = widget; w && w != root; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
            return true;
    }
    return false;
}

QList<QRect> controlsOf(const QWidget* root)
{
    QList<QRect> controls;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!isControl(widget) || !widget->isVisible() || letsTapsThrough(widget, root))
            continue;
        // The visible part counts, so a control scrolled out of its view blocks nothing.
        const QRegion shown = widget->visibleRegion();
        if (shown.isEmpty())
            continue;
        controls.append(shown.boundingRect().translated(widget->mapTo(root, QPoint(0, 0))));
    }
    return controls;
}

QList<QRect> hitsOf(const QList<QRect>& controls, const QRect& place)
{
    QList<QRect> hits;
    // Growing the place makes near misses count: with its bottom at 100, a control starting at 108
    // is a hit, one at 109 is not.
    const QRect around = place.adjusted(-kGap, -kGap, kGap, kGap);
    for (const QRect& control : controls) {
        if (control.intersects(around))
            hits.append(control);
    }
    return hits;
}

// The widest stretch of [left, right] that none of `hits` reaches.
std::pair<int, int> widestClear(int left, int right, QList<QRect> hits)
{
    std::sort(hits.begin(), hits.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    // Starts as an empty stretch, so a single clear pixel beats it. With 0 to 399 and a hit at 100
    // to 149, the candidates are 0 to 91 and 158 to 399, and the second wins.
    std::pair<int, int> widest{left, left - 1};
    int from = left;
    for (const QRect& hit : hits) {
        const int end = hit.left() - kGap - 1;
        if (end - from > widest.second - widest.first)
            widest = {from, end};
        // The maximum matters when a wide control reaches past the next one.
        from = std::max(from, hit.right() + kGap + 1);
    }
    if (right - from > widest.second - widest.first)
        widest = {from, right};
    return widest;
}

} // namespace

QRect clearPlace(const QWidget* root, const QRect& wanted, int leastWidth, const std::function<int(int)>& heightFor)
{
    const QList<QRect> controls = controlsOf(root);
    QRect band = wanted;
    while (band.top() >= 0) {
        const QList<QRect> hits = hitsOf(controls, band);
        if (hits.isEmpty())
            return band;
        const auto [left, right] = widestClear(wanted.left(), wanted.right(), hits);
        const int width = std::min(right - left + 1, wanted.width());
        if (width >= leastWidth) {
            // Centred on the clear stretch, as near the wanted middle as it goes.
            const int height = heightFor(width);
            const int middle = std::clamp(wanted.center().x(), left + width / 2, right - (width - 1) / 2);
            // The bottom edge stays and a taller, wrapped message grows upwards, where it may meet
            // other controls; hence the second check.
            QRect narrowed(middle - width / 2, band.bottom() + 1 - height, width, height);
            if (hitsOf(controls, narrowed).isEmpty())
                return narrowed;
        }
        int highest = band.bottom();
        for (const QRect& hit : hits)
            highest = std::min(highest, hit.top());
        // A hit starting at 500 puts the bottom at 491. Each round climbs at least 9 pixels, so
        // the loop ends.
        band.moveBottom(highest - kGap - 1);
    }
    return wanted;
}
