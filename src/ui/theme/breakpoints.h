#pragma once

#include <QString>
#include <QStringView>

class QWidget;

// The responsive breakpoints by window width in logical pixels, both bounds
// included. A width above 1300 lies in none of them.
namespace Breakpoints {

inline constexpr QStringView compact = u"COMPACT";   // 0 to 450
inline constexpr QStringView medium = u"MEDIUM";     // 451 to 730
inline constexpr QStringView expanded = u"EXPANDED"; // 731 to 1300

// The name of the breakpoint the width lies in; empty for none.
QString nameFor(int width);

// Above the named breakpoint's upper bound (false for an unknown name).
bool isWiderThan(int width, QStringView name);
// Below the named breakpoint's lower bound (false for an unknown name).
bool isNarrowerThan(int width, QStringView name);

// The same, measured on the widget's window.
bool isWiderThan(const QWidget* widget, QStringView name);
bool isNarrowerThan(const QWidget* widget, QStringView name);

} // namespace Breakpoints
