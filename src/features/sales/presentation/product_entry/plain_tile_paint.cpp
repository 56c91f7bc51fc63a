/*
 * Paints a tile in layers: the rounded fill, the name, then the optional icon, so that each lies
 * over the one before.
 */
#include "features/sales/presentation/product_entry/plain_tile_paint.h"

#include "ui/theme/color_from_hex.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/name_lines.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kRadius = 12;
constexpr int kIconSize = 16;
constexpr int kPadding = 8;
} // namespace

void paintPlainProductTile(QPainter* painter, const QRect& rect, const QColor& color, const QString& name,
                           bool showIcon)
{
    // Paired with restore at the end, so the caller's painter gets its pen and render hints back.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), kRadius, kRadius);
    painter->fillPath(shape, color);
    const QColor ink = textColorOn(color);
    const QRect text = rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    painter->setPen(ink);
    painter->drawText(text, Qt::AlignCenter, nameLines(name, painter->fontMetrics(), text.width(), 2));
    if (showIcon) {
        const QIcon icon = iconFromGlyph(AppIcon::folder, ink, kIconSize);
        // On a tile 140 wide starting at 0, right() is 139, so the icon starts at 117.
        icon.paint(painter, QRect(rect.right() - kIconSize - 6, rect.top() + 6, kIconSize, kIconSize));
    }
    painter->restore();
}
