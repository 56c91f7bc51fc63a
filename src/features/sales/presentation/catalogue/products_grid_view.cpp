#include "features/sales/presentation/catalogue/products_grid_view.h"

#include "features/sales/presentation/catalogue/article_list_model.h"
#include "features/sales/presentation/catalogue/product_cell_delegate.h"
#include "features/sales/presentation/product_entry/product_tile.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "ui/widgets/touch_scrolling.h"

#include <QScrollBar>

#include <algorithm>

namespace {

// The gap around a coloured tile, so that neighbours stay apart.
constexpr int kTileGap = 4;

} // namespace

ProductsGridView::ProductsGridView(const QString& objectName, SaleDataController* saleData, bool plainOnly,
                                   QWidget* parent)
    : QListView(parent), m_saleData(saleData), m_plainOnly(plainOnly), m_model(new ArticleListModel(this)),
      m_delegate(new ProductCellDelegate(this))
{
    setObjectName(objectName);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    TouchScrolling::enable(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(false);
    // A tap on a tile reaches the view (the tiles take no press), or the
    // tile itself: either way it is handed on once.
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < m_model->rowCount())
            Q_EMIT articleTapped(m_model->articleAt(index.row()));
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_firstTile = m_lastTile = -1; });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ProductsGridView::syncTiles);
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
    // Tiles and rows are laid out apart: the tiles of the other style go.
    if (rows != m_rows)
        dropTiles();
    m_rows = rows;
    m_delegate->setStyle(rows ? ProductCellDelegate::Style::row : ProductCellDelegate::Style::tile);
    setFlow(rows ? QListView::TopToBottom : QListView::LeftToRight);
    setWrapping(!rows);
    relayout();
}

void ProductsGridView::setAspect(double aspect)
{
    if (aspect == m_aspect)
        return;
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
        m_delegate->setTileSize({viewport()->width(), ProductCellDelegate::kRowHeight});
    } else {
        const QSize tile = tileSize();
        m_delegate->setTileSize(tile);
        setGridSize(tile);
    }
    scheduleDelayedItemsLayout();
}

void ProductsGridView::doItemsLayout()
{
    QListView::doItemsLayout();
    syncTiles();
}

void ProductsGridView::syncTiles()
{
    const int count = m_model->rowCount();
    if (!m_saleData || count == 0 || !isVisible())
        return;
    const QRect area = viewport()->rect();
    const int perLine = m_rows ? 1 : std::max(1, columns());
    const QModelIndex top = indexAt(area.topLeft() + QPoint(1, 1));
    int first = top.isValid() ? top.row() : 0;
    // The last line in sight may be short: take it from its first tile.
    const QModelIndex bottom = indexAt(QPoint(1, area.bottom() - 1));
    int last = bottom.isValid() ? bottom.row() + perLine - 1 : count - 1;
    first = std::max(0, first - perLine);
    last = std::min(count - 1, last + perLine);
    for (int row = m_firstTile; row >= 0 && row <= m_lastTile; ++row) {
        if (row < first || row > last)
            setIndexWidget(m_model->index(row), nullptr);
    }
    for (int row = first; row <= last; ++row)
        placeTile(row);
    m_firstTile = first;
    m_lastTile = last;
}

void ProductsGridView::dropTiles()
{
    for (int row = m_firstTile; row >= 0 && row <= m_lastTile; ++row)
        setIndexWidget(m_model->index(row), nullptr);
    m_firstTile = m_lastTile = -1;
}

void ProductsGridView::placeTile(int row)
{
    const QModelIndex index = m_model->index(row);
    if (indexWidget(index))
        return;
    const Article& article = m_model->articleAt(row);
    auto* tile = new ProductTile(
        article, *m_saleData, [this](const Article& tapped) { Q_EMIT articleTapped(tapped); },
        row == m_model->rowCount() - 1, m_plainOnly);
    if (!m_rows)
        tile->setContentsMargins(kTileGap, kTileGap, kTileGap, kTileGap);
    setIndexWidget(index, tile);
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
