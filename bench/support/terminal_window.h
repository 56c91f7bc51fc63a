#pragma once

#include "ui/theme/color_scheme.h"
#include "ui/theme/theme_style.h"

#include <QApplication>
#include <QWidget>

// A window styled as the terminal styles its root view (light scheme), for
// widgets measured as they are drawn on the till.
inline void styleAsTerminal(QWidget& window)
{
    const ColorScheme& scheme = ColorScheme::light();
    window.setStyleSheet(ThemeStyle::styleSheetFor(scheme));
    const QPalette palette = ThemeStyle::paletteFor(scheme);
    QApplication::setPalette(palette);
    window.setPalette(palette);
}
