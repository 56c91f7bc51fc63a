/*
 * Shows the products browser and the quick-access pages in one stacked area, with a row of tabs
 * below. A change of pages, catalogue or tile style leads to render, which matches the grids to
 * the pages and builds the tabs again. They share m_currentIndex: 0 is the products browser, k the
 * page in place k. Page ids are used as that index too, so they must run from 1 in list order. A
 * drag goes from startDrag through the event filter to moveDrag and endDrag, which asks the
 * controller to place the item.
 */
#include "features/sales/presentation/catalogue/catalog_pages_view.h"

#include "features/sales/presentation/catalogue/catalog_item_picker_view.h"
#include "features/sales/presentation/catalogue/catalog_page_grid.h"
#include "features/sales/presentation/catalogue/catalog_page_tab.h"
#include "features/sales/presentation/catalogue/catalog_pages_controller.h"
#include "features/sales/presentation/catalogue/catalogue_icon.h"
#include "ui/theme/color_from_hex.h"
#include "features/sales/presentation/product_entry/plain_tile_paint.h"
#include "features/sales/presentation/catalogue/products_browser_view.h"
#include "features/sales/presentation/catalogue/rename_page_dialog.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "ui/widgets/confirm_action_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMaxPages = 6;
constexpr int kTabRowMinShortestSide = 481;
const QSize kDragCopySize(110, 88);

} // namespace

CatalogPagesView::CatalogPagesView(CatalogPagesController* pages, SaleDataController* saleData, QWidget* parent)
    : QWidget(parent), m_pages(pages), m_saleData(saleData), m_area(new QStackedWidget(this)),
      m_products(new ProductsBrowserView(saleData, m_area)), m_tabRow(new QWidget(this)),
      m_tabLayout(new QHBoxLayout(m_tabRow))
{
    setObjectName(QStringLiteral("catalogPagesView"));
    m_area->setObjectName(QStringLiteral("catalogPageArea"));
    // Added first, so it keeps index 0 in the area and the grid of page k sits at index k.
    m_area->addWidget(m_products);
    m_tabRow->setObjectName(QStringLiteral("catalogTabRow"));
    m_tabRow->setFixedHeight(40);
    m_tabLayout->setContentsMargins(0, 0, 0, 0);
    m_tabLayout->setSpacing(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_area, 1);
    layout->addWidget(m_tabRow);

    connect(m_products, &ProductsBrowserView::articleTapped, this, &CatalogPagesView::articleTapped);
    connect(pages, &ControllerBase::stateChanged, this, &CatalogPagesView::render);
    // Of the sale data the pages show only the whole catalogue and the tile
    // style: a search keystroke leaves them as they are.
    connect(saleData, &ControllerBase::stateChanged, this, [this] {
        // Comparing the buffer's address and size avoids a look at every article. m_shownCatalogue
        // shares the old buffer and keeps it alive, so a new list cannot turn up at the same
        // address.
        const SaleDataState& s = m_saleData->state();
        if (s.tileStyle != m_shownTileStyle || s.catalogue.constData() != m_shownCatalogue.constData()
            || s.catalogue.size() != m_shownCatalogue.size())
            render();
    });
    render();
}

CatalogPagesView::~CatalogPagesView()
{
    if (m_drag)
        qApp->removeEventFilter(this);
}

void CatalogPagesView::setDataDownloadRunning(bool running)
{
    m_products->setDataDownloadRunning(running);
}

QString CatalogPagesView::pageTitle(const CatalogPage& page, qsizetype place)
{
    // The place counts from 0, so an unnamed page at place 0 is titled "PÁGINA: 1".
    return page.name.isEmpty() ? QStringLiteral("PÁGINA: ") + QString::number(place + 1) : page.name;
}

bool CatalogPagesView::tabRowShown() const
{
    const QSize size = window()->size();
    // The shorter side decides: a window of 1024 by 600 shows the tab row, one of 800 by 480 does
    // not.
    return std::min(size.width(), size.height()) >= kTabRowMinShortestSide;
}

std::optional<Article> CatalogPagesView::findArticle(qint64 articleId)
{
    if (!m_saleData)
        return std::nullopt;
    // Always the whole catalogue: a search or a category chosen in the
    // products browser must not blank a cell.
    const QList<Article>& catalogue = m_saleData->state().catalogue;
    // The index from article id to place is built on first use and again when the list's buffer or
    // size changes, so filling a page does not search the whole catalogue for each cell.
    if (catalogue.constData() != m_indexedCatalogue || catalogue.size() != m_indexedSize) {
        m_articleIndex.clear();
        m_articleIndex.reserve(catalogue.size());
        for (qsizetype i = 0; i < catalogue.size(); ++i)
            m_articleIndex.insert(catalogue[i].id, i);
        m_indexedCatalogue = catalogue.constData();
        m_indexedSize = catalogue.size();
    }
    const auto found = m_articleIndex.constFind(articleId);
    if (found == m_articleIndex.cend())
        return std::nullopt;
    return catalogue.at(*found);
}

void CatalogPagesView::render()
{
    if (!m_pages || !m_saleData)
        return;
    m_shownTileStyle = m_saleData->state().tileStyle;
    m_shownCatalogue = m_saleData->state().catalogue;
    const CatalogPagesState& s = m_pages->state();
    // Grids belong to places, not to pages: after a move the same grids stay and are given other
    // pages below.
    while (m_grids.size() < s.pages.size()) {
        auto* grid = new CatalogPageGrid(m_pages, m_saleData,
                                         [this](qint64 id) { return findArticle(id); }, m_area);
        connect(grid, &CatalogPageGrid::articleTapped, this, &CatalogPagesView::articleTapped);
        connect(grid, &CatalogPageGrid::pickerRequested, this, &CatalogPagesView::openPicker);
        connect(grid, &CatalogPageGrid::cellDragStarted, this, &CatalogPagesView::startDrag);
        m_area->addWidget(grid);
        m_grids.append(grid);
    }
    while (m_grids.size() > s.pages.size()) {
        CatalogPageGrid* grid = m_grids.takeLast();
        m_area->removeWidget(grid);
        grid->deleteLater();
    }
    // Pages can go away under the selection: index 4 with 3 pages left becomes 3, and with no
    // pages it becomes 0, the products browser.
    m_currentIndex = std::clamp(m_currentIndex, 0, int(s.pages.size()));

    // The hint is for a lone page with all 20 cells empty, outside edit mode. first() needs a list
    // that is not empty, hence the check.
    const int emptyCells = s.pages.isEmpty() ? 0 : int(std::count_if(s.pages.first().cells.cbegin(),
        s.pages.first().cells.cend(), [](const CatalogPageCell& c) { return !c.article && !c.category; }));
    const bool hint = !s.editMode && s.pages.size() == 1 && emptyCells == 20;
    for (qsizetype k = 0; k < s.pages.size(); ++k) {
        m_grids[k]->showPage(s.pages[k], pageTitle(s.pages[k], k), s.editMode, hint);
        // Only the selected page gets the open category; the blank one closes the browser in the
        // other grids.
        m_grids[k]->showCategory(k + 1 == m_currentIndex ? s.selectedCategory : Category::blank());
    }
    const bool tabs = tabRowShown();
    m_tabRow->setVisible(tabs);
    // Without the tab row there is no tab to leave a page by, so the products browser is shown.
    // m_currentIndex is kept for when the row returns.
    m_area->setCurrentIndex(tabs ? m_currentIndex : 0);
    renderTabs();
}

void CatalogPagesView::renderTabs()
{
    const CatalogPagesState& s = m_pages->state();
    // Later: a tab may be running the handler of its own tap.
    while (QLayoutItem* item = m_tabLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setObjectName(QString());
            widget->deleteLater();
        }
        // takeAt hands over the layout item, which does not own the widget: the item can go at
        // once while the widget waits for the event loop.
        delete item;
    }
    // moveDrag walks this list, so it must not keep tabs that are about to be deleted.
    m_pageTabs.clear();
    if (!s.editMode) {
        auto* products = new CatalogPageTab(QStringLiteral("productsTab"), QString(), m_tabRow);
        const bool rows = m_saleData->state().tileStyle;
        products->setIconLabel(rows ? CatalogueIcon::list : CatalogueIcon::grid);
        products->setFlags({true, false, m_currentIndex == 0, false});
        connect(products, &CatalogPageTab::tapped, this, [this] { showIndex(0); });
        m_tabLayout->addWidget(products, 1);
    } else if (s.pages.size() < kMaxPages) {
        auto* add = new QPushButton(QStringLiteral("Añadir página"), m_tabRow);
        add->setObjectName(QStringLiteral("addPageButton"));
        add->setProperty("posRole", QStringLiteral("textButton"));
        connect(add, &QPushButton::clicked, this, [this] {
            if (m_pages)
                m_pages->addPage();
        });
        m_tabLayout->addWidget(add, 1);
    }
    for (qsizetype j = 0; j < s.pages.size(); ++j) {
        const CatalogPage& page = s.pages[j];
        auto* tab = new CatalogPageTab(QStringLiteral("pageTab%1").arg(j + 1), pageTitle(page, j), m_tabRow);
        // isFirst is set only in edit mode, the one mode in which the options that depend on it
        // can open.
        tab->setFlags({s.editMode && j == 0, j == s.pages.size() - 1, m_currentIndex == page.id, s.editMode});
        tab->setProperty("pageId", page.id);
        connect(tab, &CatalogPageTab::tapped, this, [this, id = int(page.id)] { selectPageTab(id); });
        connect(tab, &CatalogPageTab::optionChosen, this,
                [this, page](TabOption option) { chooseOption(page, int(option)); });
        m_tabLayout->addWidget(tab, 1);
        m_pageTabs.append(tab);
    }
    // Placed at once: a dragged cell held over a tab looks for it where it shows.
    for (int i = 0; i < m_tabLayout->count(); ++i) {
        if (QWidget* widget = m_tabLayout->itemAt(i)->widget())
            widget->show();
    }
    m_tabLayout->activate();
}

void CatalogPagesView::showIndex(int index)
{
    // The index is not part of either controller's state, so no signal follows its change and
    // render has to be called here.
    m_currentIndex = index;
    render();
}

void CatalogPagesView::selectPageTab(int pageId)
{
    m_currentIndex = pageId;
    // A page tab always closes an open category, also on its own page.
    if (m_pages)
        m_pages->selectCategory(Category::blank());
    render();
}

void CatalogPagesView::chooseOption(const CatalogPage& page, int option)
{
    if (!m_pages)
        return;
    switch (TabOption(option)) {
    case TabOption::moveLeft:
        m_pages->movePage(page.id, true);
        // Options open only on the selected tab, so the index follows the moved page, for example
        // from 3 to 2. The first page has this option disabled, which keeps the index from
        // reaching 0.
        m_currentIndex -= 1;
        render();
        return;
    case TabOption::moveRight:
        m_pages->movePage(page.id, false);
        m_currentIndex += 1;
        render();
        return;
    case TabOption::edit: {
        // The page's name goes into the controller first, because renamePage takes the new name
        // from there.
        m_pages->preparePageNameInput(page);
        auto* dialog = new RenamePageDialog(m_pages, page.id, this);
        dialog->open();
        return;
    }
    case TabOption::delete_: {
        QPointer<CatalogPagesView> self(this);
        auto* dialog = ConfirmActionDialog::ask(this, QStringLiteral("¿Estás seguro de que deseas eliminar esta página?"),
                                                [self, page](QDialog& d) {
                                                    d.accept();
                                                    if (!self || !self->m_pages)
                                                        return;
                                                    self->m_pages->deletePage(page);
                                                    // Deleting page 3 selects page 2. Deleting page 1
                                                    // keeps index 1, where the next page moves up.
                                                    self->m_currentIndex =
                                                        self->m_currentIndex == 1 ? 1 : self->m_currentIndex - 1;
                                                    self->render();
                                                });
        Q_UNUSED(dialog);
        return;
    }
    }
}

void CatalogPagesView::openPicker(const CatalogPageCell& target, const CatalogPage& page)
{
    if (!m_saleData)
        return;
    const SaleDataState& data = m_saleData->state();
    QPointer<CatalogPagesController> pages = m_pages;
    // The choice comes later, so the callback keeps the target and page as copies and the
    // controller as a pointer that turns null if it is destroyed.
    CatalogItemPickerView::open(data.catalogue, data.categories, [pages, target, page](const CatalogPickerResult& r) {
        if (!pages)
            return;
        if (r.isCategory())
            pages->placeInCell(std::nullopt, r.category, target, page);
        else
            pages->placeInCell(r.article, std::nullopt, target, page);
    }, this);
}

void CatalogPagesView::startDrag(const CatalogPageCell& cell, const CatalogPage& page, const QPoint& globalPos)
{
    // One drag at a time: a second would overwrite m_drag and leave the first copy on the screen.
    if (m_drag)
        return;
    QPixmap image(kDragCopySize);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter painter(&image);
        const QRect rect(QPoint(0, 0), kDragCopySize);
        if (cell.isCategory && cell.category) {
            paintPlainProductTile(&painter, rect, colorFromHex(cell.category->color), cell.category->name, true);
        } else if (cell.article) {
            // The catalogue's article comes first; the one kept in the cell is used when the
            // catalogue does not have it.
            const Article shown = findArticle(cell.article->id).value_or(*cell.article);
            paintPlainProductTile(&painter, rect, colorFromHex(shown.color), shown.name, false);
        }
    }
    auto* copy = new QLabel(this);
    copy->setObjectName(QStringLiteral("draggedCellCopy"));
    copy->setPixmap(image);
    copy->setFixedSize(kDragCopySize);
    // The copy lies under the pointer and would otherwise be in the way of mouse events meant for
    // the widgets below.
    copy->setAttribute(Qt::WA_TransparentForMouseEvents);
    copy->show();
    copy->raise();
    m_drag = Drag{cell, page, copy};
    // Moves go to the widget that was pressed, so they are caught on the whole application until
    // endDrag removes the filter.
    qApp->installEventFilter(this);
    moveDrag(globalPos);
}

void CatalogPagesView::moveDrag(const QPoint& globalPos)
{
    if (!m_drag)
        return;
    // Centres the copy on the pointer: for a pointer at (200, 100) in this view, its corner goes
    // to (145, 56).
    m_drag->copy->move(mapFromGlobal(globalPos) - QPoint(kDragCopySize.width() / 2, kDragCopySize.height() / 2));
    // Held over another page's tab, the dragged cell opens that page.
    for (CatalogPageTab* tab : std::as_const(m_pageTabs)) {
        if (!tab->isVisible() || !tab->rect().contains(tab->mapFromGlobal(globalPos)))
            continue;
        const int pageId = tab->property("pageId").toInt();
        if (pageId != m_currentIndex) {
            m_currentIndex = pageId;
            render();
        }
        // render has emptied and refilled m_pageTabs, so the loop over it must not go on.
        return;
    }
}

void CatalogPagesView::endDrag(const std::optional<QPoint>& dropAt)
{
    if (!m_drag)
        return;
    // The drag is copied and cleared first, so that whatever runs below finds none in progress.
    const Drag drag = *m_drag;
    m_drag.reset();
    qApp->removeEventFilter(this);
    drag.copy->deleteLater();
    // The filter keeps the release from reaching the dragged tile, so its dragging look is taken
    // off here.
    for (CatalogPageGrid* grid : std::as_const(m_grids))
        grid->clearDragging();
    // Without a drop point, or over the products browser at index 0, the drag ends and nothing is
    // moved.
    if (!dropAt || !m_pages || m_currentIndex < 1 || m_currentIndex > m_grids.size())
        return;
    CatalogPageGrid* grid = m_grids[m_currentIndex - 1];
    const std::optional<CatalogPageCell> target = grid->emptyCellAt(*dropAt);
    if (!target)
        return;
    // Taken as a copy, because placing the item can lead to a render that gives the grid a changed
    // page.
    const CatalogPage targetPage = grid->page();
    // The controller runs edits in the order of the calls, so the item is placed before its old
    // cell is cleared.
    m_pages->placeInCell(drag.cell.article, drag.cell.category, *target, targetPage);
    // Dropped on another page, the item leaves the page it came from.
    if (targetPage.id != drag.page.id)
        m_pages->clearCell(drag.cell, drag.page);
}

bool CatalogPagesView::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends a mouse event to the native window object before the widget. Letting that one pass
    // means each move or release is handled once, at the widget.
    if (m_drag && watched->isWidgetType()) {
        if (event->type() == QEvent::MouseMove) {
            moveDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            endDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CatalogPagesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The columns depend on the window's width and the tab row on its shorter side, so both are
    // worked out again.
    for (CatalogPageGrid* grid : std::as_const(m_grids))
        grid->updateColumns();
    if (m_pages)
        render();
}
