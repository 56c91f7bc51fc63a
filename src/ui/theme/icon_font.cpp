/*
 * Draws icons as glyphs of an icon font, either as text on labels and buttons or as QIcons. Every
 * path takes its font from iconFont(), which first makes sure that the font file is registered. An
 * icon from iconFromGlyph() keeps the colour it was made with, while one from themedIcon() looks
 * its colour up in the application palette at each drawing.
 */
#include "ui/theme/icon_font.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

const QString kFamily = QStringLiteral("Material Icons");
const QString kFontFile = QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

void drawGlyph(QPainter& painter, const QRect& rect, AppIcon icon, const QColor& color)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The shorter side sets the glyph size, so a 40 by 24 rectangle gets a 24 pixel glyph,
    // centred.
    painter.setFont(iconFont(std::min(rect.width(), rect.height())));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, iconText(icon));
}

// Reads the colour when asked to draw, never when made.
class ThemedGlyphEngine : public QIconEngine {
public:
    ThemedGlyphEngine(AppIcon icon, QPalette::ColorRole role) : m_icon(icon), m_role(role) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The painter belongs to the caller, so the font, pen and hint set for the glyph must not
        // leak out.
        painter->save();
        drawGlyph(*painter, rect, m_icon, colour(mode));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's contents are undefined until filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new ThemedGlyphEngine(m_icon, m_role); }
    QString key() const override { return QStringLiteral("posThemedGlyph"); }

private:
    QColor colour(QIcon::Mode mode) const
    {
        // Asked for on each drawing, so a repaint after a palette change shows the new colour.
        const QPalette palette = QGuiApplication::palette();
        return palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, m_role);
    }

    AppIcon m_icon;
    QPalette::ColorRole m_role;
};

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
    // Called for its side effect of registering the font; the answer is not needed here.
    hasMaterialIcons();
    QFont font(kFamily);
    font.setPixelSize(pixelSize);
    // Never a look-alike from another font: a missing glyph stays missing.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QString iconText(AppIcon icon)
{
    // Going through UCS-4 also covers code points above U+FFFF, which take two QChars.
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
    drawGlyph(painter, pixmap.rect(), icon, color);
    // Painting must end before the pixmap is handed to the icon, as the painter is still active on
    // it.
    painter.end();
    return QIcon(pixmap);
}

QIcon themedIcon(AppIcon icon, QPalette::ColorRole role)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new ThemedGlyphEngine(icon, role));
}

void setIconGlyph(QLabel* label, AppIcon icon, int pixelSize)
{
    // Replaces the label's font as well, since the code point means nothing in a text font;
    // ordinary text set later would need its own font again.
    label->setFont(iconFont(pixelSize));
    label->setText(iconText(icon));
}

void setIconGlyph(QAbstractButton* button, AppIcon icon, int pixelSize)
{
    button->setFont(iconFont(pixelSize));
    button->setText(iconText(icon));
}
