#pragma once

#include "model/catalog/article.h"

#include <QListView>
#include <QPointer>

class ArticleListModel;
class ProductCellDelegate;
class ProductTile;
class SaleDataController;

// A scrolling grid (or list) of ProductTiles: 5 columns when the window is
// 731 or more wide, 4 from 451, else 3; tiles `aspect` times as wide as
// high. Only the rows in sight (and a row either side) have tiles, widgets
// laid over their cells, so a catalogue of any length costs a screenful.
class ProductsGridView : public QListView {
    Q_OBJECT
public:
    // plainOnly: the tiles always show the plain coloured style.
    ProductsGridView(const QString& objectName, SaleDataController* saleData, bool plainOnly,
                     QWidget* parent = nullptr);

    void setArticles(const QList<Article>& articles);
    const QList<Article>& articles() const;
    // true: list rows; false: coloured tiles.
    void setRowStyle(bool rows);
    // Width over height of a tile; 0 follows the window (1.37 when its
    // shortest side is over 500, else 1.25).
    void setAspect(double aspect);

    static int columnsFor(int windowWidth);
    int columns() const;
    QSize tileSize() const;
    // Every row in sight has its tile, showing that row's article.
    bool holdsEveryTileInSight() const;
    // The tile that shows the row, while it is in sight.
    ProductTile* tileAt(int row) const;

    void doItemsLayout() override;

Q_SIGNALS:
    void articleTapped(const Article& article);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout();
    // Gives every row in sight its tile and drops the tiles out of sight.
    void syncTiles();
    ProductTile* newTile();
    void dropTiles();

    QPointer<SaleDataController> m_saleData;
    bool m_plainOnly;
    ArticleListModel* m_model;
    ProductCellDelegate* m_delegate;
    bool m_rows = false;
    double m_aspect = 0;
    // The tiles, children of the viewport: tile i shows row m_firstTile + i
    // while it is shown; -1 while none does.
    QList<ProductTile*> m_tiles;
    int m_firstTile = -1;
};
