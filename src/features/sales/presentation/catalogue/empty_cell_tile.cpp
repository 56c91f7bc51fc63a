/*
 * Draws an empty page cell as a rounded outline and, when made tappable, adds an icon and turns
 * left-button releases into tapped.
 */
#include "features/sales/presentation/catalogue/empty_cell_tile.h"

#include "features/sales/presentation/catalogue/catalogue_icon.h"

#include <QMouseEvent>
#include <QPainter>

EmptyCellTile::EmptyCellTile(bool tappable, QWidget* parent) : QFrame(parent), m_tappable(tappable)
{
    setMinimumSize(40, 32);
}

void EmptyCellTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawRoundedRect(rect().adjusted(4, 4, -5, -5), 8, 8);
    if (m_tappable) {
        const QIcon icon = catalogueIcon(CatalogueIcon::add, palette().color(QPalette::Mid), 28);
        // The 28-pixel icon is centred by stepping back half its size, 14, from the middle.
        icon.paint(&painter, QRect(rect().center() - QPoint(14, 14), QSize(28, 28)));
    }
}

void EmptyCellTile::mouseReleaseEvent(QMouseEvent* event)
{
    // A release after the pointer has left the tile does not count as a tap.
    if (m_tappable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped();
        return;
    }
    // Not ours: the page grid sees it (its long press).
    event->ignore();
}
