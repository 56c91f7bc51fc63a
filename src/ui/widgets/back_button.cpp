/*
 * Sets up a flat, fixed 48-pixel tool button whose arrow is text in the icon font.
 */
#include "ui/widgets/back_button.h"

#include "ui/theme/icon_font.h"

BackButton::BackButton(QWidget* parent) : QToolButton(parent)
{
    setIconGlyph(this, AppIcon::arrowBack, 24);
    setToolTip(QStringLiteral("Atrás"));
    setAutoRaise(true);
    setFixedSize(48, 48);
    setCursor(Qt::PointingHandCursor);
}
