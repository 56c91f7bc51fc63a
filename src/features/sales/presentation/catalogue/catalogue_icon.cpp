#include "features/sales/presentation/catalogue/catalogue_icon.h"

#include "ui/theme/icon_font.h"

#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

struct Glyph {
    char32_t codePoint;
    const char16_t* fallback;
};

Glyph glyphOf(CatalogueIcon icon)
{
    switch (icon) {
    case CatalogueIcon::search: return {0xE8B6, u"\u2315"};
    case CatalogueIcon::close: return {0xE5CD, u"\u2715"};
    case CatalogueIcon::grid: return {0xE9B0, u"\u25A6"};
    case CatalogueIcon::list: return {0xE8EF, u"\u2630"};
    case CatalogueIcon::back: return {0xE5C4, u"\u2190"};
    case CatalogueIcon::options: return {0xE5D4, u"\u22EE"};
    case CatalogueIcon::add: return {0xE145, u"+"};
    case CatalogueIcon::info: return {0xE88E, u"\u2139"};
    case CatalogueIcon::category: return {0xE574, u"\u25C6"};
    case CatalogueIcon::empty: return {0xE8B6, u"\u2205"};
    case CatalogueIcon::touch: return {0xE913, u"\u261D"};
    }
    return {0, u"?"};
}

QString glyphText(CatalogueIcon icon, QFont& font)
{
    const Glyph glyph = glyphOf(icon);
    if (hasMaterialIcons()) {
        font = QFont(QStringLiteral("Material Icons"));
        const char32_t cp[] = {glyph.codePoint};
        return QString::fromUcs4(cp, 1);
    }
    return QString::fromUtf16(glyph.fallback);
}

} // namespace

QIcon catalogueIcon(CatalogueIcon icon, const QColor& color, int size)
{
    QFont font;
    const QString text = glyphText(icon, font);
    font.setPixelSize(size);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    painter.end();
    return QIcon(pixmap);
}

void setCatalogueGlyph(QLabel* label, CatalogueIcon icon, int pixelSize)
{
    QFont font = label->font();
    const QString text = glyphText(icon, font);
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setText(text);
}
