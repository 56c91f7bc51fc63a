#pragma once

#include "ui/theme/icon_font.h"

class QToolButton;
class QWidget;

// The button that floats over a list in its lower right corner: a filled,
// round-cornered tile of the theme with its icon, a finger's size and more.
QToolButton* floatingButton(AppIcon icon, const QString& objectName, const QString& toolTip, QWidget* parent);

// Places the button in the lower right corner of `list`.
void placeFloatingButton(QToolButton* button, const QWidget* list);

// A list under the button ends with this much room, so that its last row
// scrolls clear of the button.
constexpr int kFloatingButtonRoom = 56 + 24 + 8;
