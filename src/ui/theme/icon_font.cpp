#include "ui/theme/icon_font.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

const QString kFamily = QStringLiteral("Material Icons");
const QString kFontFile = QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

} // namespace

bool hasMaterialIcons()
{
    // The family is installed as WOFF2 too, which fontconfig may pick and
    // which is decompressed whole at first use (a tenth of the start-up);
    // registering the TrueType file makes it the one drawn.
    static const bool available = QFontDatabase::addApplicationFont(kFontFile) >= 0
        || QFontDatabase::families().contains(kFamily);
    return available;
}

QFont iconFont(int pixelSize)
{
    hasMaterialIcons();
    QFont font(kFamily);
    font.setPixelSize(pixelSize);
    // Never a look-alike from another font: a missing glyph stays missing.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QString iconText(AppIcon icon)
{
    const char32_t codePoint[] = {char32_t(icon)};
    return QString::fromUcs4(codePoint, 1);
}

GlyphText glyphText(AppIcon icon, int pixelSize)
{
    return {iconText(icon), iconFont(pixelSize)};
}

QIcon iconFromGlyph(AppIcon icon, const QColor& color, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, iconText(icon));
    painter.end();
    return QIcon(pixmap);
}

void setIconGlyph(QLabel* label, AppIcon icon, int pixelSize)
{
    label->setFont(iconFont(pixelSize));
    label->setText(iconText(icon));
}

void setIconGlyph(QAbstractButton* button, AppIcon icon, int pixelSize)
{
    button->setFont(iconFont(pixelSize));
    button->setText(iconText(icon));
}
