/*
 * Classifies window widths against one table of named ranges; the widget overloads measure the
 * top-level window and pass its width to the integer ones.
 */
#include "ui/theme/breakpoints.h"

#include <QWidget>

#include <limits>

namespace Breakpoints {

namespace {

struct Range {
    QStringView name;
    int from;
    int to;
};

// Each range starts one pixel after the previous one ends, so no whole width from 0 to 1300 falls
// between two.
constexpr Range kRanges[] = {{compact, 0, 450}, {medium, 451, 730}, {expanded, 731, 1300}};

const Range* find(QStringView name)
{
    for (const Range& range : kRanges) {
        if (range.name == name)
            return &range;
    }
    return nullptr;
}

int windowWidth(const QWidget* widget)
{
    // A null widget counts as width 0, which is narrower than medium and expanded.
    return widget ? widget->window()->width() : 0;
}

} // namespace

QString nameFor(int width)
{
    for (const Range& range : kRanges) {
        if (width >= range.from && width <= range.to)
            return range.name.toString();
    }
    return {};
}

bool isWiderThan(int width, QStringView name)
{
    const Range* range = find(name);
    // No int exceeds the maximum, which makes an unknown name answer false.
    return width > (range ? range->to : std::numeric_limits<int>::max());
}

bool isNarrowerThan(int width, QStringView name)
{
    const Range* range = find(name);
    return width < (range ? range->from : 0);
}

bool isWiderThan(const QWidget* widget, QStringView name)
{
    return isWiderThan(windowWidth(widget), name);
}

bool isNarrowerThan(const QWidget* widget, QStringView name)
{
    return isNarrowerThan(windowWidth(widget), name);
}

} // namespace Breakpoints
