/*
 * Sizes the cells from the style and tile size set beforehand; a row takes the offered width, or
 * the tile's when none is offered.
 */
#include "features/sales/presentation/catalogue/product_cell_delegate.h"

void ProductCellDelegate::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The cell's ProductTile draws it.
}

QSize ProductCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    if (m_style == Style::row)
        return {option.rect.width() > 0 ? option.rect.width() : m_tileSize.width(), kRowHeight};
    return m_tileSize;
}
