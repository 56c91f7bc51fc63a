#pragma once

#include "model/catalog/article.h"

#include <QListView>

class ArticleListModel;
class ProductTileDelegate;

// A scrolling grid (or list) of article tiles: 5 columns when the window is
// 731 or more wide, 4 from 451, else 3; tiles `aspect` times as wide as
// high. Only the tiles in sight are painted.
class ProductsGridView : public QListView {
    Q_OBJECT
public:
    explicit ProductsGridView(const QString& objectName, QWidget* parent = nullptr);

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

Q_SIGNALS:
    void articleTapped(const Article& article);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout();

    ArticleListModel* m_model;
    ProductTileDelegate* m_delegate;
    bool m_rows = false;
    double m_aspect = 0;
};
