#pragma once

#include <QColor>
#include <QString>

// The colour of an article's or a category's colour text: "#RRGGBB" or
// "RRGGBB" opaque, "AARRGGBB" with its alpha, grey (0xFF9E9E9E) when empty.
// A text that is not hexadecimal gives the same grey.
QColor colorFromHex(const QString& text);
