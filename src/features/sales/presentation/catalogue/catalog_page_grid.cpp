/*
 * Draws one quick-access page as a grid of cell tiles and puts a category browser in its place
 * while a category is open. Data comes in through showPage and showCategory: rebuildCells turns
 * the page into tiles, and placeCells lays them out for the window's width. Taps, removals and
 * drags go out as signals or as calls to the pages controller, and their outcome comes back with a
 * later showPage or showCategory. showPage has to run first, because a new browser takes its title
 * from m_title.
 */
#include "features/sales/presentation/catalogue/catalog_page_grid.h"

#include "core/clock/clock_timer.h"
#include "features/sales/presentation/catalogue/catalog_cell_tile.h"
#include "features/sales/presentation/catalogue/catalog_pages_controller.h"
#include "features/sales/presentation/catalogue/catalogue_icon.h"
#include "features/sales/presentation/catalogue/category_browser_view.h"
#include "features/sales/presentation/catalogue/empty_cell_tile.h"
#include "features/sales/presentation/catalogue/products_grid_view.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedLayout>

namespace {

const QString kHintText = QStringLiteral(
    "Añade a una página los artículos y categorías más usados para acceder a ellos rápidamente. Presiona sobre la "
    "cuadrícula y mantén pulsado durante unos segundos.");

QWidget* hintBox(QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("emptyPageHint"));
    box->setFixedWidth(340);
    box->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(box);
    auto* icon = new QLabel(box);
    setCatalogueGlyph(icon, CatalogueIcon::touch, 32);
    layout->addWidget(icon);
    auto* text = new QLabel(kHintText, box);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    return box;
}

} // namespace

CatalogPageGrid::CatalogPageGrid(CatalogPagesController* pages, SaleDataController* saleData, ArticleLookup lookup,
                                 QWidget* parent)
    : QWidget(parent), m_pages(pages), m_saleData(saleData), m_lookup(std::move(lookup)),
      m_stack(new QStackedLayout(this)), m_gridHolder(new QWidget(this)), m_grid(new QGridLayout(m_gridHolder)),
      m_hint(hintBox(m_gridHolder)), m_longPress(new ClockTimer(this))
{
    m_grid->setContentsMargins(8, 8, 8, 8);
    m_grid->setSpacing(0);
    m_stack->addWidget(m_gridHolder);
    m_longPress->setInterval(kLongPress);
    // The controller only sets its edit flag here; the tiles change when showPage next passes that
    // flag in.
    connect(m_longPress, &ClockTimer::timeout, this, [this] {
        if (m_pages)
            m_pages->startEditing();
    });
}

CatalogPageGrid::~CatalogPageGrid() = default;

void CatalogPageGrid::showPage(const CatalogPage& page, const QString& title, bool editMode, bool hintShown)
{
    // The hint flag is not part of the comparison below, so it is applied before the early return;
    // a change of that flag alone would otherwise be lost.
    m_hint->setVisible(hintShown);
    m_hint->raise();
    if (m_browser)
        m_browser->setTitle(title);
    // m_built makes the first call build the cells even if the page equals a default one. After
    // that, an unchanged page keeps its tiles.
    if (m_built && page == m_page && title == m_title && editMode == m_editMode)
        return;
    m_page = page;
    m_title = title;
    m_editMode = editMode;
    m_built = true;
    setObjectName(QStringLiteral("catalogPageGrid%1").arg(page.id));
    rebuildCells();
}

void CatalogPageGrid::rebuildCells()
{
    // Later: a cell may be running the handler of its own tap.
    for (QWidget* old : std::as_const(m_cells)) {
        m_grid->removeWidget(old);
        old->hide();
        // The old tiles live on until the event loop deletes them, so they leave the layout, hide
        // and lose their names at once. A search by name then finds the new tile and not the old
        // one.
        old->setObjectName(QString());
        old->deleteLater();
    }
    m_cells.clear();
    for (qsizetype j = 0; j < m_page.cells.size(); ++j) {
        const CatalogPageCell& cell = m_page.cells[j];
        QWidget* widget = nullptr;
        if (cell.isEmpty()) {
            auto* empty = new EmptyCellTile(m_editMode, m_gridHolder);
            // The cell is captured by value, because m_page can be replaced while the tile still
            // lives. m_page itself is read at the time of the tap.
            connect(empty, &EmptyCellTile::tapped, this, [this, cell] { Q_EMIT pickerRequested(cell, m_page); });
            widget = empty;
        } else {
            std::optional<Article> shown;
            if (cell.article && m_lookup)
                shown = m_lookup(cell.article->id);
            auto* tile = new CatalogCellTile(cell, shown, m_editMode, m_gridHolder);
            connect(tile, &CatalogCellTile::removeRequested, this, [this, cell] {
                if (m_pages)
                    m_pages->clearCell(cell, m_page);
            });
            connect(tile, &CatalogCellTile::dragStarted, this,
                    [this, cell](const QPoint& at) { Q_EMIT cellDragStarted(cell, m_page, at); });
            connect(tile, &CatalogCellTile::tapped, this, [this, tile] {
                const CatalogPageCell& c = tile->cell();
                if (c.isCategory && c.category) {
                    if (m_pages)
                        m_pages->selectCategory(*c.category);
                } else if (tile->shownArticle()) {
                    Q_EMIT articleTapped(*tile->shownArticle());
                }
            });
            widget = tile;
        }
        widget->setObjectName(QStringLiteral("catalogCell%1").arg(j));
        widget->setProperty("cellIndex", int(j));
        m_cells.append(widget);
    }
    // placeCells returns early when the column count is unchanged. Zero matches no real count, so
    // the new tiles do get laid out.
    m_columns = 0;
    placeCells();
    m_hint->raise();
}

void CatalogPageGrid::updateColumns()
{
    placeCells();
}

void CatalogPageGrid::clearDragging()
{
    for (QWidget* widget : std::as_const(m_cells)) {
        if (auto* tile = qobject_cast<CatalogCellTile*>(widget))
            tile->setDragging(false);
    }
}

void CatalogPageGrid::placeCells()
{
    const int columns = ProductsGridView::columnsFor(window()->width());
    if (columns == m_columns)
        return;
    m_columns = columns;
    // The hint's span changes with the columns, so it is added again as well: 20 cells in 3
    // columns need (20 + 2) / 3 = 7 rows.
    m_grid->removeWidget(m_hint);
    for (QWidget* cell : std::as_const(m_cells))
        m_grid->removeWidget(cell);
    // Cells fill row by row: with 5 columns, cell 7 goes to row 1, column 2.
    for (int j = 0; j < m_cells.size(); ++j)
        m_grid->addWidget(m_cells[j], j / columns, j % columns);
    // Columns no longer used get stretch 0. After going from 5 columns to 3, columns 3 and 4 would
    // otherwise still claim a share of the width.
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    // The hint box sits over the grid, centred.
    m_grid->addWidget(m_hint, 0, 0, (int(m_cells.size()) + columns - 1) / columns, columns, Qt::AlignCenter);
    // Placed at once, so that a drag that follows finds every cell where it shows.
    for (QWidget* cell : std::as_const(m_cells))
        cell->show();
    m_grid->activate();
}

void CatalogPageGrid::showCategory(const Category& category)
{
    if (category.isEmpty()) {
        if (m_browser) {
            // The grid comes back first. The browser's deletion waits for the event loop, so a
            // call that began inside it can still finish.
            m_stack->setCurrentWidget(m_gridHolder);
            m_browser->deleteLater();
            m_browser = nullptr;
        }
        return;
    }
    if (m_browser && m_browser->category() == category)
        return;
    delete m_browser;
    m_browser = new CategoryBrowserView(m_title, category, m_saleData, m_pages, this);
    connect(m_browser, &CategoryBrowserView::articleTapped, this, &CatalogPageGrid::articleTapped);
    m_stack->addWidget(m_browser);
    m_stack->setCurrentWidget(m_browser);
}

std::optional<CatalogPageCell> CatalogPageGrid::emptyCellAt(const QPoint& globalPos) const
{
    // A grid behind another page, or behind its own browser, offers no cell to drop on.
    if (m_browser || !isVisible())
        return std::nullopt;
    for (QWidget* widget : m_cells) {
        if (!qobject_cast<EmptyCellTile*>(widget))
            continue;
        // The index set in rebuildCells fits m_page.cells because showPage replaces the page and
        // its tiles together.
        if (widget->rect().contains(widget->mapFromGlobal(globalPos)))
            return m_page.cells.value(widget->property("cellIndex").toInt());
    }
    return std::nullopt;
}

void CatalogPageGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_editMode)
        m_longPress->start();
}

void CatalogPageGrid::mouseReleaseEvent(QMouseEvent*)
{
    // A release within kLongPress, 500 ms, stops the timer before it fires, so a short press
    // starts no editing.
    m_longPress->stop();
}
