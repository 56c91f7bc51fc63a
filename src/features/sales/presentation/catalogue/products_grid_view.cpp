#include "features/sales/presentation/catalogue/products_grid_view.h"

#include "features/sales/presentation/catalogue/article_list_model.h"
#include "features/sales/presentation/catalogue/product_tile_delegate.h"

#include <QScrollBar>

ProductsGridView::ProductsGridView(const QString& objectName, QWidget* parent)
    : QListView(parent), m_model(new ArticleListModel(this)), m_delegate(new ProductTileDelegate(m_model, this))
{
    setObjectName(objectName);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(false);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < m_model->rowCount())
            Q_EMIT articleTapped(m_model->articleAt(index.row()));
    });
    setRowStyle(false);
}

void ProductsGridView::setArticles(const QList<Article>& articles)
{
    m_model->setArticles(articles);
}

const QList<Article>& ProductsGridView::articles() const
{
    return m_model->articles();
}

void ProductsGridView::setRowStyle(bool rows)
{
    m_rows = rows;
    m_delegate->setStyle(rows ? ProductTileDelegate::Style::row : ProductTileDelegate::Style::tile);
    setFlow(rows ? QListView::TopToBottom : QListView::LeftToRight);
    setWrapping(!rows);
    relayout();
}

void ProductsGridView::setAspect(double aspect)
{
    m_aspect = aspect;
    relayout();
}

int ProductsGridView::columnsFor(int windowWidth)
{
    if (windowWidth >= 731)
        return 5;
    if (windowWidth >= 451)
        return 4;
    return 3;
}

int ProductsGridView::columns() const
{
    return columnsFor(window()->width());
}

QSize ProductsGridView::tileSize() const
{
    const int width = std::max(1, viewport()->width() / columns());
    double aspect = m_aspect;
    if (aspect <= 0) {
        const QSize area = window()->size();
        aspect = std::min(area.width(), area.height()) > 500 ? 1.37 : 1.25;
    }
    return {width, std::max(1, int(width / aspect))};
}

void ProductsGridView::relayout()
{
    if (m_rows) {
        setGridSize({});
        m_delegate->setTileSize({viewport()->width(), 56});
    } else {
        const QSize tile = tileSize();
        m_delegate->setTileSize(tile);
        setGridSize(tile);
    }
    scheduleDelayedItemsLayout();
}

void ProductsGridView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    relayout();
}

void ProductsGridView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    relayout();
}
