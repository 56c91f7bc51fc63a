#include "ui/theme/icon_font.h"

#include <QFontDatabase>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace {

const QString kMaterialFamily = QStringLiteral("Material Icons");
const QString kAwesomeFamily = QStringLiteral("FontAwesome");

bool ensureFamily(const QString& family, const QStringList& files)
{
    if (QFontDatabase::families().contains(family))
        return true;
    for (const QString& file : files) {
        if (QFontDatabase::addApplicationFont(file) >= 0 && QFontDatabase::families().contains(family))
            return true;
    }
    return false;
}

struct IconInfo {
    char32_t codePoint;
    bool awesome;
    const char16_t* fallback;
};

IconInfo info(AppIcon icon)
{
    switch (icon) {
    case AppIcon::error: return {0xE000, false, u"\u26A0"};
    case AppIcon::checkCircle: return {0xE86C, false, u"\u2714"};
    case AppIcon::search: return {0xE8B6, false, u"\U0001F50D"};
    case AppIcon::visibility: return {0xE8F4, false, u"\U0001F441"};
    case AppIcon::visibilityOff: return {0xE8F5, false, u"\u2298"};
    case AppIcon::infoSign: return {0xF129, true, u"\u2139"};
    case AppIcon::person: return {0xE7FD, false, u"\U0001F464"};
    case AppIcon::lock: return {0xE897, false, u"\U0001F512"};
    case AppIcon::add: return {0xE145, false, u"+"};
    case AppIcon::deleteBin: return {0xE872, false, u"\U0001F5D1"};
    case AppIcon::tv: return {0xE333, false, u"\U0001F4FA"};
    }
    return {0, false, u"?"};
}

} // namespace

bool hasMaterialIcons()
{
    static const bool available = ensureFamily(
        kMaterialFamily, {QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf")});
    return available;
}

bool hasFontAwesome()
{
    static const bool available = ensureFamily(
        kAwesomeFamily, {QStringLiteral("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"),
                         QStringLiteral("/usr/share/fonts/opentype/font-awesome/FontAwesome.otf")});
    return available;
}

GlyphText glyphText(AppIcon icon, int pixelSize)
{
    const IconInfo i = info(icon);
    GlyphText glyph;
    const bool available = i.awesome ? hasFontAwesome() : hasMaterialIcons();
    if (available) {
        glyph.font = QFont(i.awesome ? kAwesomeFamily : kMaterialFamily);
        const char32_t cp[] = {i.codePoint};
        glyph.text = QString::fromUcs4(cp, 1);
    } else {
        glyph.text = QString::fromUtf16(i.fallback);
    }
    glyph.font.setPixelSize(pixelSize);
    return glyph;
}

QIcon iconFromGlyph(AppIcon icon, const QColor& color, int size)
{
    const GlyphText glyph = glyphText(icon, size);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(glyph.font);
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph.text);
    painter.end();
    return QIcon(pixmap);
}
