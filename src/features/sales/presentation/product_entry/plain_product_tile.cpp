#include "features/sales/presentation/product_entry/plain_product_tile.h"

#include "ui/theme/color_from_hex.h"
#include "ui/theme/icon_font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

constexpr qreal kRadius = 12;
constexpr int kIconSize = 16;

// The name on at most two lines, broken at a blank where one fits, the
// second line cut with an ellipsis.
QString twoLines(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    qsizetype end = text.size();
    while (end > 1 && metrics.horizontalAdvance(text.left(end)) > width) {
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), end - 1);
        end = blank > 0 ? blank : end - 1;
    }
    const QString rest = text.mid(end).trimmed();
    return text.left(end) + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideRight, width);
}

} // namespace

PlainProductTile::PlainProductTile(const QString& name, std::function<void()> onTap, const QString& colorText,
                                   bool showIcon, QWidget* parent)
    : QWidget(parent), m_name(name), m_onTap(std::move(onTap)), m_color(colorFromHex(colorText)),
      m_showIcon(showIcon)
{
    setObjectName(QStringLiteral("plainProductTile"));
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlainProductTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius, kRadius);
    painter.fillPath(shape, m_color);
    const QRect text = rect().adjusted(8, 8, -8, -8);
    painter.setPen(textColorOn(m_color));
    painter.drawText(text, Qt::AlignCenter, twoLines(m_name, fontMetrics(), text.width()));
    if (m_showIcon) {
        const QIcon icon = iconFromGlyph(AppIcon::folder, textColorOn(m_color), kIconSize);
        icon.paint(&painter, QRect(width() - kIconSize - 6, 6, kIconSize, kIconSize));
    }
}

void PlainProductTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}
