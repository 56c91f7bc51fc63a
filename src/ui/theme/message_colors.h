#pragma once

#include <QColor>

// The fixed colours of the messages: red for an error, green for a success,
// amber for a warning.
namespace MessageColors {
inline const QColor red = QColor(0xF4, 0x43, 0x36);
inline const QColor green = QColor(0x4C, 0xAF, 0x50);
inline const QColor amber = QColor(0xFF, 0xC1, 0x07);
inline const QColor infoBanner = QColor(0x1D, 0x1D, 0x1D);
} // namespace MessageColors
