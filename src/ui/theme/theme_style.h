#pragma once

#include "ui/theme/color_scheme.h"

#include <QPalette>
#include <QString>

class QPainter;
class QRectF;
class QWidget;

// How a colour scheme reaches the widgets: the palette for Qt's own
// widgets, a style sheet for the shared controls.
namespace ThemeStyle {

QPalette paletteFor(const ColorScheme& scheme);
QString styleSheetFor(const ColorScheme& scheme);

// The scheme shown around a widget: the one its root view applies
// (light when there is none).
const ColorScheme& colorSchemeOf(const QWidget* widget);

// Marks a root as showing the light or the dark scheme (read by colorSchemeOf).
void markRoot(QWidget* root, bool lightTheme);

// Re-applies the style sheet after a dynamic property used in it changed.
void repolish(QWidget* widget);

// The wave backgrounds are drawn for a light window: on a dark one they
// are veiled in the window's colour, so that text over them stays readable.
void veilBackground(QPainter& painter, const QRectF& area, const QPalette& palette);

// "rgba(r, g, b, a)" for a style sheet.
QString css(const QColor& color, double opacity = 1.0);

} // namespace ThemeStyle
