#pragma once

#include "model/enums/icon_glyph.h"

#include <QFont>
#include <QPalette>
#include <QString>

class QColor;
class QIcon;
class QLabel;
class QAbstractButton;

// Every icon the terminal draws is a glyph of one font, Material Icons
// (Debian's fonts-material-design-icons-iconfont); each value is the glyph's
// code point, named after the icon.
enum class AppIcon : char32_t {
    error = 0xE000,
    checkCircle = 0xE86C,
    search = 0xE8B6,
    visibility = 0xE8F4,
    visibilityOff = 0xE8F5,
    info = 0xE88E,
    person = 0xE7FD,
    personAdd = 0xE7FE,
    howToReg = 0xE174,
    accountCircle = 0xE853,
    lock = 0xE897,
    lockOpen = 0xE898,
    add = 0xE145,
    remove = 0xE15B,
    deleteBin = 0xE872,
    tv = 0xE333,
    menu = 0xE5D2,
    arrowBack = 0xE5C4,
    moreVert = 0xE5D4,
    close = 0xE5CD,
    receipt = 0xE8B0,
    receiptLong = 0xEF6E,
    schedule = 0xE8B5,
    settings = 0xE8B8,
    sync = 0xE627,
    print = 0xE8AD,
    edit = 0xE3C9,
    swapHoriz = 0xE8D4,
    swapVert = 0xE8D5,
    callSplit = 0xE0B6,
    pointOfSale = 0xF17E,
    assignmentInd = 0xE85E,
    cleaningServices = 0xF0FF,
    replay = 0xE042,
    gridView = 0xE9B0,
    viewList = 0xE8EF,
    category = 0xE574,
    touchApp = 0xE913,
    chevronLeft = 0xE5CB,
    chevronRight = 0xE5CC,
    logout = 0xE9BA,
    history = 0xE889,
    badge = 0xEA67,
    email = 0xE0BE,
    phone = 0xE0CD,
    locationOn = 0xE0C8,
    notes = 0xE26C,
    backspace = 0xE14A,
    folder = 0xE2C7,
};

// The icon a model value names by its glyph (the order menu's entries, the
// page tabs' options).
inline AppIcon appIconOf(const IconGlyph& glyph)
{
    return AppIcon(glyph.codePoint);
}

// The icon font at a pixel size (loaded from its file on first use when the
// system does not list it).
QFont iconFont(int pixelSize);
// The glyph's text, to draw in iconFont().
QString iconText(AppIcon icon);
// Whether the icon font is available.
bool hasMaterialIcons();

// One icon ready to draw: its text in its font.
struct GlyphText {
    QString text;
    QFont font;
};
GlyphText glyphText(AppIcon icon, int pixelSize);

// The icon drawn into a square pixmap, for actions and buttons.
QIcon iconFromGlyph(AppIcon icon, const QColor& color, int size);
// The icon drawn, whenever it is drawn, in the colour the application's
// palette gives the role then: it follows a change of colour scheme.
QIcon themedIcon(AppIcon icon, QPalette::ColorRole role);

// Shows the icon as the label's text, in the label's own colour.
void setIconGlyph(QLabel* label, AppIcon icon, int pixelSize);
// Shows the icon as the button's text, so that it takes the button's colour.
void setIconGlyph(QAbstractButton* button, AppIcon icon, int pixelSize);
