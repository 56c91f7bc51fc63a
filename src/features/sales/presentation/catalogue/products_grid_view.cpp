/*
 * Shows articles as a scrolling grid or list whose cells are covered by a small pool of
 * ProductTile widgets. A change of articles, style, aspect or size leads to an items layout;
 * doItemsLayout then runs syncTiles, which scrolling calls directly. syncTiles works out the rows
 * in sight and hands the pooled tiles to them in order. Item positions must be up to date before
 * tiles are placed, because each tile copies its cell's rectangle.
 */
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
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ProductsGridView::syncTiles);
    setRowStyle(false);
}

void ProductsGridView::setArticles(const QList<Article>& articles)
{
    m_model->setArticles(articles);
    // Laid out and given its tiles now, not at the next turn of the event
    // loop: the frame that shows the new articles shows every tile of them.
    executeDelayedItemsLayout();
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
    // A viewport 800 wide in an 800 by 600 window has 5 columns, so tiles are 160 wide, and 160 /
    // 1.37 gives a height of 116. The lower bound of 1 keeps the size valid before the viewport
    // has any width.
    const int width = std::max(1, viewport()->width() / columns());
    double aspect = m_aspect;
    if (aspect <= 0) {
        const QSize area = window()->size();
        aspect = std::min(area.width(), area.height()) > 500 ? 1.37 : 1.25;
    }
    return {width, std::max(1, int(width / aspect))};
}

bool ProductsGridView::holdsEveryTileInSight() const
{
    const QRect area = viewport()->rect();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row);
        const QRect cell = visualRect(index);
        if (!cell.intersects(area)) {
            // Rows run downwards, so the first cell below the area ends the search.
            if (cell.top() > area.bottom())
                break;
            continue;
        }
        const ProductTile* tile = tileAt(row);
        if (!tile || !tile->isVisible() || tile->geometry() != cell || tile->article().id != m_model->articleAt(row).id)
            return false;
    }
    return true;
}

void ProductsGridView::relayout()
{
    // Rows have no fixed grid and take their size from the delegate; for tiles the view and the
    // delegate get the same size, so cells sit edge to edge.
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
    int first = 0;
    // This starting range is empty, so a hidden view, an empty list or a controller that is gone
    // skips the loop and has its tiles hidden.
    int last = -1;
    if (m_saleData && count > 0 && isVisible()) {
        const QRect area = viewport()->rect();
        const int perLine = m_rows ? 1 : std::max(1, columns());
        const QModelIndex top = indexAt(area.topLeft() + QPoint(1, 1));
        first = top.isValid() ? top.row() : 0;
        // The last line in sight may be short: take it from its first tile.
        const QModelIndex bottom = indexAt(QPoint(1, area.bottom() - 1));
        last = bottom.isValid() ? bottom.row() + perLine - 1 : count - 1;
        // One more line on each side: with 5 columns and rows 10 to 24 in sight, tiles cover rows
        // 5 to 29, cut to the list's ends.
        first = std::max(0, first - perLine);
        last = std::min(count - 1, last + perLine);
    }
    // The same tiles show whatever rows are in sight: a new list or a
    // scroll moves them, and none is built again.
    for (int row = first; row <= last; ++row) {
        const qsizetype slot = row - first;
        // The pool grows by one when a slot is first needed and shrinks only in dropTiles.
        if (slot == m_tiles.size())
            m_tiles.append(newTile());
        ProductTile* tile = m_tiles.at(slot);
        tile->setArticle(m_model->articleAt(row), row == count - 1);
        tile->setGeometry(visualRect(m_model->index(row)));
        tile->show();
    }
    for (qsizetype slot = std::max(0, last - first + 1); slot < m_tiles.size(); ++slot)
        m_tiles.at(slot)->hide();
    m_firstTile = last >= first ? first : -1;
}

void ProductsGridView::dropTiles()
{
    // Tiles cannot pass from one style to the other, as newTile sets the margins for the style in
    // force when it builds them.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    m_firstTile = -1;
}

// Dereferences the controller, so it must be called only while m_saleData is set; syncTiles checks
// that before it enters the loop.
ProductTile* ProductsGridView::newTile()
{
    auto* tile = new ProductTile(
        Article{}, *m_saleData, [this](const Article& tapped) { Q_EMIT articleTapped(tapped); }, false, m_plainOnly,
        viewport());
    if (!m_rows)
        tile->setContentsMargins(kTileGap, kTileGap, kTileGap, kTileGap);
    return tile;
}

ProductTile* ProductsGridView::tileAt(int row) const
{
    const qsizetype slot = row - m_firstTile;
    // isHidden tells a pooled tile put aside by syncTiles from one in use, whose parent may itself
    // not be showing yet.
    if (m_firstTile < 0 || slot < 0 || slot >= m_tiles.size() || m_tiles.at(slot)->isHidden())
        return nullptr;
    return m_tiles.at(slot);
}

// The tile width depends on the viewport and the columns on the window, so each new size needs a
// new layout.
void ProductsGridView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    relayout();
}

void ProductsGridView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    // No tiles are placed while the view is hidden, so showing it needs a new layout.
    relayout();
}
