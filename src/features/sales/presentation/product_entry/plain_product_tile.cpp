/*
 * A widget that draws itself as a coloured tile and runs a callback when tapped. The drawing is
 * left to a shared paint function, so this class only keeps the name, colour and icon flag it
 * needs.
 */
#include "features/sales/presentation/product_entry/plain_product_tile.h"

#include "features/sales/presentation/product_entry/plain_tile_paint.h"
#include "ui/theme/color_from_hex.h"

#include <QMouseEvent>
#include <QPainter>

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

void PlainProductTile::setContent(const QString& name, const QString& colorText)
{
    m_name = name;
    m_color = colorFromHex(colorText);
    setAccessibleName(name);
    // Only schedules a repaint; the callback and the icon flag stay as they were given at
    // construction.
    update();
}

void PlainProductTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPlainProductTile(&painter, rect(), m_color, m_name, m_showIcon);
}

void PlainProductTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the tile cancels the tap, and an empty callback is allowed.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}
