/*
 * Draws one filled cell of a quick-access page and turns mouse events into signals. Edit mode,
 * fixed at construction, splits the behaviour: outside it a press and release inside the tile
 * emits tapped, within it the first move after a press emits dragStarted. The pressed and dragging
 * flags carry a gesture from one handler to the next. paintTile serves both the widget itself and
 * the image that follows the pointer.
 */
#include "features/sales/presentation/catalogue/catalog_cell_tile.h"

#include "features/sales/presentation/catalogue/catalogue_icon.h"
#include "features/sales/presentation/product_entry/plain_tile_paint.h"
#include "ui/theme/color_from_hex.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

CatalogCellTile::CatalogCellTile(const CatalogPageCell& cell, const std::optional<Article>& shown, bool editMode,
                                 QWidget* parent)
    : QFrame(parent), m_cell(cell), m_shown(shown), m_editMode(editMode)
{
    setMinimumSize(40, 32);
    // The button exists in edit mode only, so m_remove stays null otherwise and is checked before
    // each later use.
    if (m_editMode) {
        m_remove = new QToolButton(this);
        m_remove->setObjectName(QStringLiteral("removeCellButton"));
        m_remove->setIcon(catalogueIcon(CatalogueIcon::close, Qt::white, 14));
        m_remove->setFixedSize(22, 22);
        // The small badge on the tile's corner.
        m_remove->setStyleSheet(
            QStringLiteral("QToolButton { background: #E53935; border-radius: 11px; min-width: 22px; min-height: 22px; }"));
        connect(m_remove, &QToolButton::clicked, this, &CatalogCellTile::removeRequested);
    }
}

// The tile switches dragging on by itself but never off: its owner has to call this with false
// when the drag ends, which also clears the press so that a later move cannot start another drag.
void CatalogCellTile::setDragging(bool dragging)
{
    m_dragging = dragging;
    if (!dragging)
        m_pressed = false;
    if (m_remove)
        m_remove->setVisible(!dragging);
    update();
}

void CatalogCellTile::paintTile(QPainter* painter, const QRect& rect, bool marker) const
{
    if (m_cell.isCategory && m_cell.category) {
        paintPlainProductTile(painter, rect, colorFromHex(m_cell.category->color), m_cell.category->name, marker);
        return;
    }
    // The sale data's article comes first, then the copy stored in the cell, then an empty article
    // if the cell has neither.
    const Article& article = m_shown ? *m_shown : m_cell.article.value_or(Article());
    QColor fill = colorFromHex(article.color);
    // Scales the colour's own alpha, so an opaque fill drops from 1.0 to 0.4.
    if (!m_shown)
        fill.setAlphaF(fill.alphaF() * 0.4);
    paintPlainProductTile(painter, rect, fill, article.name, false);
}

QPixmap CatalogCellTile::dragImage(QSize size) const
{
    QPixmap pixmap(size);
    // A new pixmap holds undefined pixels; clearing it keeps whatever the tile leaves unpainted
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintTile(&painter, QRect(QPoint(0, 0), size), m_cell.isCategory);
    return pixmap;
}

void CatalogCellTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(4, 4, -4, -4);
    if (m_dragging) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.drawRoundedRect(area, 12, 12);
        return;
    }
    // The marker shows outside edit mode only.
    paintTile(&painter, area, m_cell.isCategory && !m_editMode);
}

void CatalogCellTile::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_remove)
        m_remove->move(width() - m_remove->width(), 0);
}

void CatalogCellTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    // Outside edit mode the page grid sees the press too (its long press).
    event->setAccepted(m_editMode);
}

void CatalogCellTile::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_editMode || !m_pressed || m_dragging) {
        event->ignore();
        return;
    }
    // Set before the signal, so the place already counts as empty when the receiver runs and
    // further moves do not emit again.
    setDragging(true);
    Q_EMIT dragStarted(event->globalPosition().toPoint());
}

void CatalogCellTile::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    // A tap needs a press that began on this tile; in edit mode a release never counts as one.
    if (m_dragging || !wasPressed || m_editMode) {
        event->ignore();
        return;
    }
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
    // Ignored even after a tap, so that the release goes on to the parent widget as the press did.
    event->ignore();
}
