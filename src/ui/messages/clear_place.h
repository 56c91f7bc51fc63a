#pragma once

#include <QRect>

#include <functional>

class QWidget;

// Where a message shown over `root` covers none of its controls (buttons,
// fields, drop-downs): at `wanted` (root coordinates) when that is clear,
// else on the widest clear stretch of that band if at least `leastWidth`
// wide, else further up, above what it would cover. `heightFor` gives the
// message's height at a width. Where no place is clear, `wanted`.
QRect clearPlace(const QWidget* root, const QRect& wanted, int leastWidth, const std::function<int(int)>& heightFor);
