/*
 * Puts the real catalogue view on screen and works it with simulated mouse and key events, then
 * checks widgets, controller state and stored pages. CatalogueScreen owns the chain from store and
 * repositories through the two controllers to the view, and can tear it down and build it again on
 * the same folder. Saves and view updates finish in the event loop, so the tests mostly wait with
 * QTRY macros after an action. Widgets are found by object name and looked up again after the view
 * changes, and long presses are timed with a manual clock.
 */
#include "support/combo_choice.h"
#include "support/entity_to_string.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"

#include "core/local_store/store_keys.h"
#include "features/sales/data/catalog_page_records.h"
#include "features/sales/data/sale_local_data_source_impl.h"
#include "features/sales/data/sale_remote_data_source_impl.h"
#include "features/tickets/data/open_tickets_local_data_source_impl.h"
#include "features/tickets/data/open_tickets_remote_data_source_impl.h"
#include "features/sales/domain/catalogue/catalog_page_edits.h"
#include "features/sales/presentation/catalogue/catalog_cell_tile.h"
#include "features/sales/presentation/catalogue/catalog_item_picker_view.h"
#include "features/sales/presentation/catalogue/catalog_page_grid.h"
#include "features/sales/presentation/catalogue/catalog_pages_controller.h"
#include "features/sales/presentation/catalogue/catalog_pages_view.h"
#include "features/sales/presentation/catalogue/products_grid_view.h"
#include "features/sales/presentation/product_entry/product_tile.h"
#include "model/records/typed_records.h"
#include "ui/widgets/dialog_answer_seam.h"
#include "ui/widgets/dropdown_box.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(Article)

namespace {

using CatalogPageEdits::emptyCellAt;
using CatalogPageEdits::newPage;

constexpr qint64 kCafeDeOlla = 34;
// The same id the demo catalogue uses for "Cafetería", so a cell holding it opens that category's
// articles.
const Category kCafeteria{7, QStringLiteral("Cafetería"), QString()};

// The catalogue area over the demo restaurant's stored catalogue and the
// pages in a real store file, as the sale screen builds it.
// Every paint of a grid's cells, with whether each row in sight had its
// tile showing that row's article at that moment.
class GridPaints : public QObject {
public:
    // Installed on the application, the filter sees each event before its receiver does, so the
    // grid is judged in the state it is about to paint.
    explicit GridPaints(ProductsGridView* grid) : m_grid(grid) { qApp->installEventFilter(this); }
    // Without this the application would go on calling a filter whose grid pointer may no longer
    // be valid.
    ~GridPaints() override { qApp->removeEventFilter(this); }

    // One entry for each paint, so its length is also the number of paints.
    QList<bool> wholeAtEach;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An item view paints its rows on the viewport, so paint events of the grid widget itself
        // are not counted.
        if (event->type() == QEvent::Paint && watched == m_grid->viewport())
            wholeAtEach.append(m_grid->holdsEveryTileInSight());
        // The event is passed on, so watching does not change what gets painted.
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned; the grid must live as long as this watcher.
    ProductsGridView* m_grid;
};

// Runs the event loop until nothing it was given is left, deferred
// deletions and the paints they lead to included.
void drainEvents()
{
    // processEvents() does not carry out deleteLater() on its own, so deferred deletions are sent
    // separately. Each deletion can post new layout and paint events, hence several turns; the
    // fixed number keeps a widget that repaints forever from hanging the test.
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct CatalogueScreen {
    SaleFixture f;
    ManualClock clock;
    std::unique_ptr<SaleDataController> data;
    std::unique_ptr<CatalogPagesController> pages;
    // Declared after the two controllers so that it is destroyed before them: it works with plain
    // pointers to both.
    std::unique_ptr<CatalogPagesView> view;

    CatalogueScreen()
    {
        // The catalogue must be in the store before the data controller is asked to load it.
        f.storeCatalogue();
        data = f.saleDataController();
        runTask(data->loadCategories());
        runTask(data->loadArticles());
        build();
    }

    // Makes the pages controller and the view on top of the current repositories. The pages are
    // loaded before the view exists, so it starts with its tabs known; with nothing stored that is
    // one empty page with id 1.
    void build()
    {
        pages = std::make_unique<CatalogPagesController>(GetCatalogPages(f.saleRepository),
                                                         SaveCatalogPages(f.saleRepository));
        runTask(pages->loadPages());
        view = std::make_unique<CatalogPagesView>(pages.get(), data.get());
        // Wide and tall enough for the expanded layout with its tab row and five columns.
        view->resize(900, 640);
        view->show();
    }

    // The terminal closed and opened again on the same store folder.
    void restart()
    {
        // Taken down from the top: the view before the controllers it points to, those before the
        // repositories, and the store last. Widget pointers taken from find() or cell() before a
        // restart are invalid after it.
        view.reset();
        pages.reset();
        data.reset();
        f.saleRepository.reset();
        f.ticketsRepository.reset();
        f.store.reset();
        // The same folder, so what was saved before comes back.
        f.store = std::make_shared<LocalStore>(f.home.path());
        // The repositories are rebuilt on the new store but talk to the same simulated back
        // office, which does not restart with the terminal.
        f.saleRepository = std::make_shared<SaleRepositoryImpl>(
            std::make_shared<SaleRemoteDataSourceImpl>(f.sim.api()), std::make_shared<SaleLocalDataSourceImpl>(f.store));
        f.ticketsRepository = std::make_shared<OpenTicketsRepositoryImpl>(
            std::make_shared<OpenTicketsRemoteDataSourceImpl>(f.sim.api()),
            std::make_shared<OpenTicketsLocalDataSourceImpl>(f.store));
        data = f.saleDataController();
        runTask(data->loadCategories());
        runTask(data->loadArticles());
        build();
    }

    // Reads the store and not the controller, so a test sees what was really saved. Calling
    // first() on the result needs at least one stored page.
    QList<CatalogPage> stored() const
    {
        return storedEntities<CatalogPageModel>(runTask(f.store->loadLocal(StoreKeys::catalogTabs)))
            .value_or(QList<CatalogPage>{});
    }

    // As the terminal stores them.
    void storePages(const QList<CatalogPage>& list)
    {
        // Only the store changes. The running controller keeps its pages, so tests call restart()
        // afterwards to get these on screen.
        BoxValue::List values;
        for (const CatalogPageModel& record : CatalogPageRecords::fromPages(list))
            values.append(BoxValue::of(record));
        runTask(f.store->saveLocal(StoreKeys::catalogTabs, BoxValue::list(values)));
    }

    template <typename W = QWidget>
    W* find(const QString& name) const
    {
        // Gives the first match among the view's descendants, or null while the widget has not
        // been built. Many tests wait for exactly that change.
        return view->findChild<W*>(name);
    }

    QWidget* cell(qint64 pageId, int index) const
    {
        // The page id counts from 1 and the cell index from 0. The page's grid is looked up first
        // because cell names repeat on each page: cell(1, 6) is "catalogCell6" inside
        // "catalogPageGrid1". The result is null when the page has no grid yet.
        auto* grid = find<CatalogPageGrid>(QStringLiteral("catalogPageGrid%1").arg(pageId));
        return grid ? grid->findChild<QWidget*>(QStringLiteral("catalogCell%1").arg(index)) : nullptr;
    }

    void tap(const QString& name) const
    {
        QWidget* widget = find(name);
        // A failed check leaves only this helper. The test is marked as failed but its next
        // statement still runs.
        QVERIFY2(widget, qPrintable(name));
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Drags the filled cell, holds it over the tab of the target page and
    // lets it go over the target cell.
    void drag(qint64 fromPage, int fromCell, qint64 toPage, int toCell) const
    {
        QWidget* source = cell(fromPage, fromCell);
        // Only a filled cell is a CatalogCellTile, so an empty one fails here before a drag is
        // tried.
        QVERIFY(qobject_cast<CatalogCellTile*>(source));
        QTest::mousePress(source, Qt::LeftButton);
        // The short move with the button held turns the press into a drag.
        QTest::mouseMove(source, source->rect().center() + QPoint(6, 6));
        QWidget* tab = find(QStringLiteral("pageTab%1").arg(toPage));
        QVERIFY(tab);
        QTest::mouseMove(tab, tab->rect().center());
        // Holding the item over the tab opens that page, which takes a moment. Index 0 is the
        // products browser, so the page with id 2 is at index 2.
        QTRY_COMPARE(view->currentIndex(), int(toPage));
        // Looked up only now, because the target has to be on the page that was just opened.
        QWidget* target = cell(toPage, toCell);
        QVERIFY(target && target->isVisible());
        QTest::mouseMove(target, target->rect().center());
        // The test sends the release straight to the target widget, with the cursor already over
        // its centre.
        QTest::mouseRelease(target, Qt::LeftButton);
    }

    QListView* pickerList(const QString& name) const
    {
        // Null while no picker is open, so tests can wait on the result.
        auto* picker = view->findChild<CatalogItemPickerView*>(QStringLiteral("catalogItemPicker"));
        return picker ? picker->findChild<QListView*>(name) : nullptr;
    }
};

// Sets one cell of a copy of the page to an article or a category. emptyCellAt supplies the id and
// position, so index 5 gives id 6 and position 5, the same as a cell filled on screen.
CatalogPage withItem(CatalogPage page, int index, const std::optional<Article>& article,
                     const std::optional<Category>& category = std::nullopt)
{
    CatalogPageCell cell = emptyCellAt(index);
    cell.article = article;
    cell.category = category;
    cell.isCategory = category.has_value();
    page.cells[index] = cell;
    return page;
}

std::optional<qint64> articleIdAt(const QList<CatalogPage>& pages, int page, int index)
{
    // The page is a place in the list, not an id: 1 means the page with id 2. A missing page, an
    // empty cell and a category cell all give no value, so callers can poll this before a save has
    // happened.
    if (page >= pages.size() || !pages[page].cells[index].article)
        return std::nullopt;
    return pages[page].cells[index].article->id;
}

QStringList rowTexts(QListView* list)
{
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts.append(list->model()->index(row, 0).data().toString());
    return texts;
}

void clickRow(QListView* list, const QString& text)
{
    const QStringList texts = rowTexts(list);
    const int row = int(texts.indexOf(text));
    // indexOf gives -1 for a text that is not listed, which must not reach the model as a row.
    QVERIFY2(row >= 0, qPrintable(text));
    const QModelIndex index = list->model()->index(row, 0);
    // A row scrolled out of sight has its rectangle outside the viewport, where the click would
    // miss it.
    list->scrollTo(index);
    // Item views take mouse input on their viewport, so the click goes there and not to the list
    // widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

QStringList names(const QList<Article>& articles)
{
    QStringList list;
    for (const Article& a : articles)
        list.append(a.name);
    return list;
}

} // namespace

// The catalogue area driven as the operator drives it: pages edited by long
// press, picker and drag and drop, the browsers and their searches; the
// pages in the store after every edit and after a restart.
class TestCatalogViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QSignalSpy keeps signal arguments as variants, so the type is registered before a test
    // listens to articleTapped.
    void initTestCase() { qRegisterMetaType<Article>(); }

    void longPressStartsEditingAndHechoEndsIt()
    {
        CatalogueScreen s;
        s.tap(QStringLiteral("pageTab1"));
        QTRY_COMPARE(s.view->currentIndex(), 1);
        QVERIFY(s.find(QStringLiteral("emptyPageHint"))->isVisible());
        // Pressed without a release; the button stays down while the clock moves on.
        QTest::mousePress(s.cell(1, 6), Qt::LeftButton);
        // Moves the clock by the exact long press time, so the test need not really wait.
        s.clock.advance(CatalogPageGrid::kLongPress);
        QTRY_VERIFY(s.pages->state().editMode);
        QTest::mouseRelease(s.cell(1, 6), Qt::LeftButton);
        // Edit mode swaps parts of the view: the hint for an empty page is hidden, the add button
        // appears and the products tab is gone.
        QVERIFY(!s.find(QStringLiteral("emptyPageHint"))->isVisible());
        QVERIFY(s.find(QStringLiteral("addPageButton")));
        QVERIFY(!s.find(QStringLiteral("productsTab")));
        // A short press is no long press.
        s.pages->finishEditing();
        QTest::mouseClick(s.cell(1, 6), Qt::LeftButton);
        // The release came before the time was up, so letting the full time pass now must not
        // start editing.
        s.clock.advance(CatalogPageGrid::kLongPress);
        QVERIFY(!s.pages->state().editMode);
    }

    void pickerFillsACell_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("row");
        QTest::addColumn<std::optional<qint64>>("articleId");
        QTest::addColumn<std::optional<qint64>>("categoryId");
        // Exactly one of the two id columns has a value, the one for the kind of item the row
        // picks. An empty search text means the article is taken straight from the article list.
        QTest::newRow("article from its tab") << QString() << "Café de olla" << std::optional<qint64>(kCafeDeOlla)
                                              << std::optional<qint64>();
        QTest::newRow("category found by a loose search") << "cafeteria" << "Cafetería" << std::optional<qint64>()
                                                          << std::optional<qint64>(7);
        QTest::newRow("article found by a loose search") << "CAFE DE" << "Café de olla"
                                                         << std::optional<qint64>(kCafeDeOlla) << std::optional<qint64>();
    }

    void pickerFillsACell()
    {
        QFETCH(QString, search);
        QFETCH(QString, row);
        QFETCH(std::optional<qint64>, articleId);
        QFETCH(std::optional<qint64>, categoryId);
        CatalogueScreen s;
        s.tap(QStringLiteral("pageTab1"));
        s.pages->startEditing();
        QTRY_VERIFY(s.find(QStringLiteral("addPageButton")));
        // While editing, a click on an empty cell opens the picker for that cell.
        QTest::mouseClick(s.cell(1, 2), Qt::LeftButton);
        QTRY_VERIFY(s.pickerList(QStringLiteral("pickerArticles")));
        QListView* list = s.pickerList(QStringLiteral("pickerArticles"));
        if (!search.isEmpty()) {
            auto* picker = s.find<CatalogItemPickerView>(QStringLiteral("catalogItemPicker"));
            QTest::mouseClick(picker->findChild<QWidget*>(QStringLiteral("pickerSearchOpen")), Qt::LeftButton);
            QTRY_VERIFY(picker->findChild<QLineEdit*>(QStringLiteral("pickerSearchField")));
            QTest::keyClicks(picker->findChild<QLineEdit*>(QStringLiteral("pickerSearchField")), search);
            // Search results are shown in a list of their own, so the row has to be clicked there
            // and not in the article list.
            list = s.pickerList(QStringLiteral("pickerResults"));
            QTRY_VERIFY(rowTexts(list).contains(row));
        }
        clickRow(list, row);
        // The picker may be hidden or already deleted; both count as closed.
        QTRY_VERIFY(!s.find(QStringLiteral("catalogItemPicker")) || !s.find(QStringLiteral("catalogItemPicker"))->isVisible());
        // The save may still be running when the picker closes, so the store is polled before the
        // cell is read.
        QTRY_VERIFY(!s.stored().first().cells[2].isEmpty());
        const CatalogPageCell stored = s.stored().first().cells[2];
        // Turns the stored item into an optional id, so a wrong id and an item of the wrong kind
        // fail the same comparison.
        QCOMPARE(stored.article ? std::optional<qint64>(stored.article->id) : std::nullopt, articleId);
        QCOMPARE(stored.category ? std::optional<qint64>(stored.category->id) : std::nullopt, categoryId);
        QCOMPARE(stored.isCategory, categoryId.has_value());
        // The third cell has index 2: its id is 3 and its position is 2.
        QCOMPARE(stored.id, 3);
        QCOMPARE(stored.position, 2);
        // The empty cell on screen has been replaced by a tile for the item.
        QTRY_VERIFY(qobject_cast<CatalogCellTile*>(s.cell(1, 2)));
    }

    void pickerSearchWidensAfterDeletions()
    {
        CatalogueScreen s;
        s.tap(QStringLiteral("pageTab1"));
        s.pages->startEditing();
        QTRY_VERIFY(s.cell(1, 0));
        QTest::mouseClick(s.cell(1, 0), Qt::LeftButton);
        QTRY_VERIFY(s.find(QStringLiteral("catalogItemPicker")));
        auto* picker = s.find<CatalogItemPickerView>(QStringLiteral("catalogItemPicker"));
        QTest::mouseClick(picker->findChild<QWidget*>(QStringLiteral("pickerSearchOpen")), Qt::LeftButton);
        QTRY_VERIFY(picker->findChild<QLineEdit*>(QStringLiteral("pickerSearchField")));
        auto* field = picker->findChild<QLineEdit*>(QStringLiteral("pickerSearchField"));
        QListView* results = s.pickerList(QStringLiteral("pickerResults"));
        // The row count before typing is the measure for the cleared field further down.
        const int all = results->model()->rowCount();
        QTest::keyClicks(field, QStringLiteral("cafe d"));
        QTRY_COMPARE(rowTexts(results), (QStringList{"Café de olla", "Café del día"}));
        // Two deletions turn "cafe d" into "cafe". "Café americano" was not in the narrower
        // result, so it can only return through a new search of the whole list, which also brings
        // in the category "Cafetería".
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTRY_VERIFY(rowTexts(results).contains(QStringLiteral("Café americano")));
        QVERIFY(rowTexts(results).contains(QStringLiteral("Cafetería")));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // Everything but the all-categories entry.
        QTRY_COMPARE(results->model()->rowCount(), all);
        QVERIFY(!rowTexts(results).contains(QStringLiteral("Todos")));
        // Closed without a choice: nothing stored.
        QTest::mouseClick(picker->findChild<QWidget*>(QStringLiteral("pickerClose")), Qt::LeftButton);
        QTRY_VERIFY(!s.find(QStringLiteral("catalogItemPicker")) || !s.find(QStringLiteral("catalogItemPicker"))->isVisible());
        // The one empty page is the default that was stored at the first load; opening and closing
        // the picker changed nothing in it.
        QCOMPARE(s.stored(), QList<CatalogPage>{newPage(1)});
    }

    void dragToAnotherPageAndBack()
    {
        CatalogueScreen s;
        const Article cafe = s.f.seedArticle(kCafeDeOlla);
        // The pages go into the store first, and the restart brings them on screen.
        s.storePages({withItem(newPage(1), 0, cafe), newPage(2)});
        s.restart();
        s.tap(QStringLiteral("pageTab1"));
        s.pages->startEditing();
        QTRY_VERIFY(qobject_cast<CatalogCellTile*>(s.cell(1, 0)));

        s.drag(1, 0, 2, 3);
        // Page id 2 is at place 1 in the list, so the article is expected there in cell 3.
        QTRY_COMPARE(articleIdAt(s.stored(), 1, 3), std::optional<qint64>(kCafeDeOlla));
        // A drag between pages is a move: the source page has to be fully empty again, which takes
        // a store update of its own.
        QTRY_COMPARE(s.stored().first(), newPage(1));
        QTRY_VERIFY(qobject_cast<CatalogCellTile*>(s.cell(2, 3)));

        s.drag(2, 3, 1, 5);
        QTRY_COMPARE(articleIdAt(s.stored(), 0, 5), std::optional<qint64>(kCafeDeOlla));
        // The source cell is polled as well, so the snapshot below is taken only after both halves
        // of the move are stored.
        QTRY_COMPARE(articleIdAt(s.stored(), 1, 3), std::nullopt);
        const QList<CatalogPage> after = s.stored();
        QCOMPARE(after[0].cells[5].id, 6);
        QCOMPARE(after[0].cells[5].position, 5);

        s.restart();
        // The newly loaded pages are compared with the snapshot from before the restart, so the
        // second drag must have been saved completely.
        QCOMPARE(s.pages->state().pages, after);
        s.tap(QStringLiteral("pageTab1"));
        QTRY_VERIFY(qobject_cast<CatalogCellTile*>(s.cell(1, 5)));
    }

    void dropOutsideAnEmptyCellDoesNothing()
    {
        CatalogueScreen s;
        const Article cafe = s.f.seedArticle(kCafeDeOlla);
        // Cell 0 holds the article that is dragged and cell 1 a category, so the drop lands on a
        // cell that is taken.
        const QList<CatalogPage> start{withItem(withItem(newPage(1), 0, cafe), 1, std::nullopt, kCafeteria)};
        s.storePages(start);
        s.restart();
        s.tap(QStringLiteral("pageTab1"));
        s.pages->startEditing();
        QTRY_VERIFY(qobject_cast<CatalogCellTile*>(s.cell(1, 0)));
        QWidget* source = s.cell(1, 0);
        QTest::mousePress(source, Qt::LeftButton);
        QTest::mouseMove(source, source->rect().center() + QPoint(5, 5));
        QWidget* filled = s.cell(1, 1);
        QTest::mouseMove(filled, filled->rect().center());
        QTest::mouseRelease(filled, Qt::LeftButton);
        // The copy that follows the mouse must disappear even when the drop is refused.
        QTRY_VERIFY(!s.find(QStringLiteral("draggedCellCopy")));
        const QList<CatalogPage> stored = s.stored();
        QCOMPARE(s.pages->state().pages, stored);
        // Neither item moved or was replaced: the article is still in cell 0, the category in cell
        // 1, and the loop finds the other 18 cells empty.
        QCOMPARE(articleIdAt(stored, 0, 0), std::optional<qint64>(kCafeDeOlla));
        QCOMPARE(stored.first().cells[1].category, std::optional<Category>(kCafeteria));
        for (int i = 2; i < 20; ++i)
            QVERIFY(stored.first().cells[i].isEmpty());
    }

    void categoryCellBrowsesItsArticles()
    {
        CatalogueScreen s;
        s.storePages({withItem(newPage(1), 0, std::nullopt, kCafeteria)});
        s.restart();
        // Narrowed in the products browser first: the category still shows all its articles.
        chooseItem(s.find<QComboBox>(QStringLiteral("productCategoryDropdown")), QStringLiteral("Postres"));
        // Waits for the dropdown's choice to finish loading, so the browser's own list is narrowed
        // before the category cell is tapped.
        QTRY_COMPARE(s.data->state().articlesStatus, BlocDataStatus::success);
        QTRY_VERIFY(!s.data->state().articles.isEmpty());
        s.tap(QStringLiteral("pageTab1"));
        QTRY_VERIFY(qobject_cast<CatalogCellTile*>(s.cell(1, 0)));
        QTest::mouseClick(s.cell(1, 0), Qt::LeftButton);
        QTRY_VERIFY(s.find(QStringLiteral("categoryBrowser")));
        // A page without a name is shown by its number in the breadcrumb.
        QCOMPARE(s.find<QLabel>(QStringLiteral("categoryBreadcrumb"))->text(), QStringLiteral("PÁGINA: 1 > Cafetería"));
        auto* grid = s.find<ProductsGridView>(QStringLiteral("categoryProducts"));
        // Kept to compare with the list after the search is closed.
        const QStringList all = names(grid->articles());
        QVERIFY(all.contains(QStringLiteral("Café americano")));
        for (const Article& a : grid->articles())
            QCOMPARE(a.category.id, kCafeteria.id);

        // Search and clear.
        s.tap(QStringLiteral("categorySearchToggle"));
        QTRY_VERIFY(s.find<QLineEdit>(QStringLiteral("categorySearchField")));
        QTest::keyClicks(s.find<QLineEdit>(QStringLiteral("categorySearchField")), QStringLiteral("CAFE"));
        // The search stays inside the category: "Café de olla", which the picker finds with the
        // same letters, is not among the results.
        QTRY_COMPARE(names(grid->articles()), (QStringList{"Café americano", "Café del día"}));
        // The same button closes the search, and the category's full list has to return.
        s.tap(QStringLiteral("categorySearchToggle"));
        QTRY_COMPARE(names(grid->articles()), all);

        // A tap on an article is handed on.
        QSignalSpy tapped(s.view.get(), &CatalogPagesView::articleTapped);
        // Clicks the middle of the first row's rectangle on the viewport, wherever the layout has
        // placed it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        QTRY_COMPARE(tapped.size(), 1);
        QCOMPARE(tapped.first().first().value<Article>().category.id, kCafeteria.id);

        s.tap(QStringLiteral("categoryBrowserBack"));
        // Leaving the browser clears the selected category in the controller, and the page with
        // its cells is shown again.
        QTRY_VERIFY(s.pages->state().selectedCategory.isEmpty());
        QTRY_VERIFY(s.cell(1, 0) && s.cell(1, 0)->isVisible());
    }

    void articleCellKeepsItsArticleAfterASearch()
    {
        CatalogueScreen s;
        const Article cafe = s.f.seedArticle(kCafeDeOlla);
        s.storePages({withItem(newPage(1), 0, cafe)});
        s.restart();
        s.data->toggleSearch();
        // Narrows the products browser until the cell's article is no longer in the data
        // controller's list.
        s.data->searchArticles(QStringLiteral("flan"));
        QTRY_VERIFY(!names(s.data->state().articles).contains(cafe.name));
        s.tap(QStringLiteral("pageTab1"));
        QTRY_VERIFY(qobject_cast<CatalogCellTile*>(s.cell(1, 0)));
        auto* tile = qobject_cast<CatalogCellTile*>(s.cell(1, 0));
        // The tile must still know its article, although the browser's current list does not
        // contain it; otherwise the tap below would have nothing to hand on.
        QVERIFY(tile->shownArticle().has_value());
        QSignalSpy tapped(s.view.get(), &CatalogPagesView::articleTapped);
        QTest::mouseClick(tile, Qt::LeftButton);
        QTRY_COMPARE(tapped.size(), 1);
        QCOMPARE(tapped.first().first().value<Article>().id, kCafeDeOlla);
    }

    // The grids hold the product tiles themselves: plain coloured tiles, or
    // list rows whose subtitle counts the variants or reads "-" without a
    // price.
    void productsGridShowsTheProductTiles()
    {
        CatalogueScreen s;
        auto* grid = s.find<ProductsGridView>(QStringLiteral("productsGrid"));
        QTRY_VERIFY(grid->isVisible());
        s.data->toggleSearch();
        s.data->searchArticles(QStringLiteral("del día"));
        QTRY_COMPARE(names(grid->articles()), (QStringList{"Café del día", "Platillo del día"}));
        // The grid keeps its tiles for the next result: only those shown count.
        const auto shownTiles = [grid] {
            // Visibility is asked relative to the grid, so a tile kept for later use is left out
            // because it is hidden itself.
            QList<ProductTile*> shown;
            for (ProductTile* tile : grid->findChildren<ProductTile*>()) {
                if (tile->isVisibleTo(grid))
                    shown.append(tile);
            }
            return shown;
        };
        QTRY_COMPARE(shownTiles().size(), 2);
        for (ProductTile* tile : shownTiles()) {
            QVERIFY(!tile->showsListRow());
            QVERIFY(tile->findChild<QWidget*>(QStringLiteral("plainProductTile")));
        }

        // A tap on a tile hands its article on, once.
        QSignalSpy tapped(grid, &ProductsGridView::articleTapped);
        const QModelIndex first = grid->model()->index(0, 0);
        ProductTile* tile = grid->tileAt(first.row());
        QVERIFY(tile);
        // The click goes to the inner tile widget, where a real press would land, and not to the
        // grid's viewport.
        QTest::mouseClick(tile->findChild<QWidget*>(QStringLiteral("plainProductTile")), Qt::LeftButton);
        // Compared without waiting: the tap must reach the grid's signal within the click itself.
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(tapped.first().first().value<Article>().name, QStringLiteral("Café del día"));

        s.data->toggleTileStyle();
        QMap<QString, QString> subtitles;
        // The lambda rebuilds the map at each retry, because rows appear only after the switch to
        // list style has been laid out. Assigning it inside the condition keeps the last result
        // for the checks below, and the extra parentheses stop the macro from splitting the
        // expression at its commas.
        QTRY_VERIFY((subtitles = [&] {
                        QMap<QString, QString> shown;
                        for (ProductTile* row : shownTiles()) {
                            if (auto* sub = row->findChild<QLabel*>(QStringLiteral("productTileSubtitle")))
                                shown.insert(row->findChild<QLabel*>(QStringLiteral("productTileName"))->text(),
                                             sub->text());
                        }
                        return shown;
                    }()).size() == 2);
        // An article with variants shows how many there are; the other one has no price and shows
        // a dash.
        QCOMPARE(subtitles.value(QStringLiteral("Café del día")), QStringLiteral("2 variantes"));
        QCOMPARE(subtitles.value(QStringLiteral("Platillo del día")), QStringLiteral("-"));
    }

    // A search keystroke is painted once, the grid already whole: no frame
    // shows the grid empty or with only part of the result's tiles.
    void searchKeystrokePaintsTheWholeGridOnce()
    {
        CatalogueScreen s;
        auto* grid = s.find<ProductsGridView>(QStringLiteral("productsGrid"));
        QTRY_VERIFY(grid->isVisible());
        s.tap(QStringLiteral("productSearchToggle"));
        QTRY_VERIFY(s.find<QLineEdit>(QStringLiteral("productSearchField")));
        auto* field = s.find<QLineEdit>(QStringLiteral("productSearchField"));
        // Typing starts with two letters so that the measured keystroke goes from one filtered
        // result to a smaller one.
        QTest::keyClicks(field, QStringLiteral("ca"));
        QTRY_VERIFY(grid->isVisible() && grid->holdsEveryTileInSight());
        // Remembered to prove later that the measured key changed the list.
        const QStringList before = names(grid->articles());
        // Paints still pending from the first letters are finished here, or they would be counted
        // with the next key.
        drainEvents();

        GridPaints paints(grid);
        QTest::keyClick(field, 'f');
        // Waits for the first paint, then drains the loop again so that a second, late paint would
        // also be recorded.
        QTRY_VERIFY(!paints.wholeAtEach.isEmpty());
        drainEvents();
        // If the list had stayed the same, a single paint of a whole grid would prove nothing.
        QVERIFY(names(grid->articles()) != before);
        // A list with one true value says two things: there was exactly one paint, and all tiles
        // in sight were in place for it.
        QCOMPARE(paints.wholeAtEach, QList<bool>{true});
    }

    void productsBrowserFiltersByCategoryAndSearch()
    {
        CatalogueScreen s;
        auto* grid = s.find<ProductsGridView>(QStringLiteral("productsGrid"));
        QTRY_VERIFY(grid->isVisible());
        chooseItem(s.find<QComboBox>(QStringLiteral("productCategoryDropdown")), QStringLiteral("Cafetería"));
        // The whole catalogue stays on show until the category's articles are in order.
        QTRY_COMPARE(s.data->state().articlesStatus, BlocDataStatus::success);
        // Waits for an article of the category to show before checking that no article of another
        // category is left.
        QTRY_VERIFY(names(grid->articles()).contains(QStringLiteral("Capuchino")));
        for (const Article& a : grid->articles())
            QCOMPARE(a.category.id, kCafeteria.id);
        s.tap(QStringLiteral("productSearchToggle"));
        QTRY_VERIFY(s.find<QLineEdit>(QStringLiteral("productSearchField")));
        QTest::keyClicks(s.find<QLineEdit>(QStringLiteral("productSearchField")), QStringLiteral("pizza"));
        // A search without a match shows the view for no products; closing the search brings the
        // grid back.
        QTRY_VERIFY(s.find(QStringLiteral("noProductsView"))->isVisible());
        s.tap(QStringLiteral("productSearchToggle"));
        QTRY_VERIFY(grid->isVisible());
    }

    void windowSizeDecidesTabsColumnsAndTileShape_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("tabs");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("aspect");
        // The rows sit on both sides of the limits. At 700 wide, a height of 481 still shows the
        // tabs and 480 does not. The width sets the columns, with 5 at 900, 4 at 700 and 3 at 440,
        // while 520 against 481 in height changes only the tile shape, from 1.37 to 1.25.
        QTest::newRow("expanded") << QSize(900, 640) << true << 5 << 1.37;
        QTest::newRow("medium, tall") << QSize(700, 520) << true << 4 << 1.37;
        QTest::newRow("medium, low") << QSize(700, 481) << true << 4 << 1.25;
        QTest::newRow("shortest side 480") << QSize(700, 480) << false << 4 << 1.25;
        QTest::newRow("compact") << QSize(440, 700) << false << 3 << 1.25;
    }

    void windowSizeDecidesTabsColumnsAndTileShape()
    {
        QFETCH(QSize, window);
        QFETCH(bool, tabs);
        QFETCH(int, columns);
        QFETCH(double, aspect);
        CatalogueScreen s;
        s.view->resize(window);
        // The layout follows the window's real size, so the checks wait until the resize has taken
        // effect.
        QTRY_COMPARE(s.view->size(), window);
        QTRY_COMPARE(s.find(QStringLiteral("catalogTabRow"))->isVisible(), tabs);
        auto* grid = s.find<ProductsGridView>(QStringLiteral("productsGrid"));
        QTRY_VERIFY(grid->isVisible());
        QCOMPARE(grid->columns(), columns);
        const QSize tile = grid->tileSize();
        // Tiles measure whole pixels, so the ratio cannot be exact: on a tile 100 high, one pixel
        // of width changes it by 0.01.
        QVERIFY(qAbs(double(tile.width()) / tile.height() - aspect) < 0.02);
    }

    void pageOptionsRenameAndDelete()
    {
        CatalogueScreen s;
        s.tap(QStringLiteral("pageTab1"));
        s.pages->startEditing();
        QTRY_VERIFY(s.find(QStringLiteral("addPageButton")));
        // One page: only "Editar" is offered.
        s.tap(QStringLiteral("pageTab1"));
        QTRY_VERIFY(s.find<QMenu>(QStringLiteral("pageTabMenu")));
        auto* menu = s.find<QMenu>(QStringLiteral("pageTabMenu"));
        QStringList enabled;
        // Actions are told apart by object name, so neither their order nor their label matters.
        for (QAction* action : menu->actions()) {
            if (action->isEnabled())
                enabled.append(action->objectName());
        }
        // With a single page there is nowhere to move it, and deleting is not offered either.
        QCOMPARE(enabled, QStringList{"tabOption_edit"});
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QStringLiteral("tabOption_edit"))
                action->trigger();
        }
        QTRY_VERIFY(s.find(QStringLiteral("renamePageDialog")));
        auto* save = s.find<QPushButton>(QStringLiteral("renamePageSave"));
        // The page has no name yet, so there is nothing valid to save until the field is filled.
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(s.find<QLineEdit>(QStringLiteral("pageNameField")), QStringLiteral("Bebidas"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        // The store and the tab label are awaited separately, because the save and the view update
        // need not finish together.
        QTRY_COMPARE(s.stored().first().name, QStringLiteral("Bebidas"));
        QTRY_COMPARE(s.find<QLabel>(QStringLiteral("pageTab1Label"))->text(), QStringLiteral("Bebidas"));

        // A second page, selected, deleted: the first shows again.
        s.tap(QStringLiteral("addPageButton"));
        QTRY_COMPARE(s.stored().size(), 2);
        QTRY_VERIFY(s.find(QStringLiteral("pageTab2")));
        // The first tap on a tab only selects it; while editing, a tap on the selected tab opens
        // its menu, which is why page 2 is tapped twice.
        s.tap(QStringLiteral("pageTab2"));
        QTRY_COMPARE(s.view->currentIndex(), 2);
        // Answers the delete question for as long as it is in scope, so it has to exist before the
        // action is triggered.
        ScopedDialogAnswer yes(DialogAnswer::accept);
        s.tap(QStringLiteral("pageTab2"));
        QTRY_VERIFY(s.find<QMenu>(QStringLiteral("pageTabMenu")));
        for (QAction* action : s.find<QMenu>(QStringLiteral("pageTabMenu"))->actions()) {
            if (action->objectName() == QStringLiteral("tabOption_delete"))
                action->trigger();
        }
        QTRY_COMPARE(s.stored().size(), 1);
        QCOMPARE(s.stored().first().name, QStringLiteral("Bebidas"));
        // The deleted page was the selected one, so the view must move to the page that is left
        // instead of keeping index 2.
        QTRY_COMPARE(s.view->currentIndex(), 1);
    }

    void quickDropsAreBothKept()
    {
        CatalogueScreen s;
        const Article cafe = s.f.seedArticle(kCafeDeOlla);
        // A second article with a different id, so each can be followed to its own target cell.
        const Article capuchino = s.f.seedArticle(41);
        s.storePages({withItem(withItem(newPage(1), 0, cafe), 1, capuchino)});
        s.restart();
        s.tap(QStringLiteral("pageTab1"));
        s.pages->startEditing();
        QTRY_VERIFY(qobject_cast<CatalogCellTile*>(s.cell(1, 1)));
        // The second drop comes before the first is stored.
        for (const auto& [from, to] : {std::pair{0, 10}, std::pair{1, 11}}) {
            // Both cells are looked up again in each round, since the drop before may have
            // replaced the widgets.
            QWidget* source = s.cell(1, from);
            QWidget* target = s.cell(1, to);
            QTest::mousePress(source, Qt::LeftButton);
            QTest::mouseMove(source, source->rect().center() + QPoint(5, 5));
            QTest::mouseMove(target, target->rect().center());
            QTest::mouseRelease(target, Qt::LeftButton);
        }
        // Only the second drop is waited for. Edits are stored in order, so once article 41 is in
        // cell 11 the first move must already be there, and the checks below need no waiting. A
        // second drop built on the old page would have put the first article back in cell 0.
        QTRY_COMPARE(articleIdAt(s.stored(), 0, 11), std::optional<qint64>(41));
        const QList<CatalogPage> stored = s.stored();
        QCOMPARE(articleIdAt(stored, 0, 10), std::optional<qint64>(kCafeDeOlla));
        QCOMPARE(articleIdAt(stored, 0, 0), std::nullopt);
        QCOMPARE(articleIdAt(stored, 0, 1), std::nullopt);
    }
};

// These tests need a full QApplication because they show and click real widgets.
QTEST_MAIN(TestCatalogViews)
#include "test_catalog_views.moc"
