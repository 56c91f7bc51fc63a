#pragma once

#include <QColor>
#include <QString>

// The colour of an article or category from its colour text: "#RGB" and
// "#RRGGBB" opaque, "#AARRGGBB" with its alpha, the "#" optional. An empty
// text, or one that is not such a colour, gives the default tile grey.
QColor colorFromHex(const QString& text);

inline const QColor kDefaultTileColor = QColor::fromRgba(0xFF9E9E9E);

// Black or white, whichever reads on the colour: black when its relative
// luminance (sRGB) is above 0.5.
QColor textColorOn(const QColor& background);
