#pragma once

#include <QFont>
#include <QString>

// The icons the shared views draw, from the Material Icons and the
// Font Awesome fonts (Debian's fonts-material-design-icons-iconfont and
// fonts-font-awesome).
enum class AppIcon {
    error,        // Material "error"
    checkCircle,  // Material "check_circle"
    search,       // Material "search"
    visibility,   // Material "visibility"
    visibilityOff,// Material "visibility_off"
    infoSign,     // Font Awesome "info"
    person,       // Material "person"
    lock,         // Material "lock"
    add,          // Material "add"
    deleteBin,    // Material "delete"
    tv,           // Material "tv"
};

// One icon ready to draw: its text in its font, or a plain sign in the
// default font when the icon font is not installed.
struct GlyphText {
    QString text;
    QFont font;
};

GlyphText glyphText(AppIcon icon, int pixelSize);

// Whether the icon fonts are available (loaded from the system or the known
// font files on first use).
bool hasMaterialIcons();
bool hasFontAwesome();

class QColor;
class QIcon;

// The icon drawn into a square pixmap, for actions and buttons.
QIcon iconFromGlyph(AppIcon icon, const QColor& color, int size);
