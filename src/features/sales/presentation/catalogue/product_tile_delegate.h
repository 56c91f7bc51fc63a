#pragma once

#include <QStyledItemDelegate>

class ArticleListModel;

// Paints an article as a plain coloured tile (name and price on the
// article's colour) or as a list row; the last row has no bottom border.
class ProductTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Style { tile, row };

    ProductTileDelegate(const ArticleListModel* model, QObject* parent = nullptr);

    void setStyle(Style style) { m_style = style; }
    Style style() const { return m_style; }
    void setTileSize(QSize size) { m_tileSize = size; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintTile(QPainter* painter, const QRect& rect, int row) const;
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, int row) const;

    const ArticleListModel* m_model;
    Style m_style = Style::tile;
    QSize m_tileSize{120, 88};
};
