#pragma once

#include <QSize>
#include <QStyledItemDelegate>

// The size of each cell of the products grid: a tile of the grid's shape,
// or a list row across the width. The cells paint nothing: each one in
// sight holds a ProductTile.
class ProductCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Style { tile, row };
    static constexpr int kRowHeight = 66;

    using QStyledItemDelegate::QStyledItemDelegate;

    void setStyle(Style style) { m_style = style; }
    Style style() const { return m_style; }
    void setTileSize(QSize size) { m_tileSize = size; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Style m_style = Style::tile;
    QSize m_tileSize{120, 88};
};
