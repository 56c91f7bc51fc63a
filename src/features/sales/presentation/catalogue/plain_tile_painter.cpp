/*
 * Paints one coloured tile in layers: the rounded background, the name in bold, the price along
 * the bottom and the corner marker. The ink is picked from the fill's lightness and opacity and
 * serves text and marker alike. The caller's painter state is saved first and restored at the end.
 */
#include "features/sales/presentation/catalogue/plain_tile_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

void paintPlainTile(QPainter* painter, const QRect& rect, const QColor& fill, const QString& name,
                    const QString& price, bool categoryMarker)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect, 8, 8);
    painter->fillPath(shape, fill);
    // Dark text on light colours, white on dark ones.
    const QColor ink = fill.lightnessF() > 0.6 && fill.alphaF() > 0.5 ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white);
    painter->setPen(ink);
    QFont font = painter->font();
    font.setBold(true);
    painter->setFont(font);
    const QRect text = rect.adjusted(8, 6, -8, -6);
    // The name keeps to the space above the price: on a small tile its last
    // lines are cut rather than drawn over the price.
    const QRect nameArea = price.isEmpty() ? text : text.adjusted(0, 0, 0, -(QFontMetrics(font).height() + 2));
    // The inner save keeps the clip to the name; without the matching restore the price below
    // would be clipped away.
    painter->save();
    painter->setClipRect(nameArea);
    const QFontMetrics metrics(font);
    // A name taller than its area is drawn from the top, so its first lines stay readable;
    // centred, it would lose lines at both ends.
    const bool fits = metrics.boundingRect(nameArea, Qt::AlignHCenter | Qt::TextWordWrap, name).height() <= nameArea.height();
    painter->drawText(nameArea, (fits ? Qt::AlignCenter : Qt::AlignHCenter | Qt::AlignTop) | Qt::TextWordWrap, name);
    painter->restore();
    if (!price.isEmpty()) {
        font.setBold(false);
        painter->setFont(font);
        painter->drawText(text, Qt::AlignHCenter | Qt::AlignBottom, price);
    }
    if (categoryMarker) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        QPolygon corner;
        corner << QPoint(rect.right() - 18, rect.top()) << QPoint(rect.right(), rect.top())
               << QPoint(rect.right(), rect.top() + 18);
        painter->drawPolygon(corner);
    }
    painter->restore();
}
