/*
 * Drives CatalogPagesController through its edits and compares its state and the page list in the
 * local store with the expected pages. PagesFixture stacks a real LocalStore, data source and
 * repository in a temporary folder and hands out controllers that have already loaded. Tests put
 * their starting pages straight into the store, let a controller load them, run an edit to its end
 * with runTask and read the store again without going through the controller. Expected pages are
 * built with newPage and emptyCellAt, so whole pages can be compared with one check.
 */
#include "support/entity_to_string.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/temp_home.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "features/sales/data/sale_local_data_source_impl.h"
#include "features/sales/data/sale_repository_impl.h"
#include "features/sales/domain/catalogue/catalog_page_edits.h"
#include "features/sales/presentation/catalogue/catalog_pages_controller.h"
#include "model/records/typed_records.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<CatalogPage>)

namespace {

using namespace CatalogPageEdits;

Article article(qint64 id, const QString& name)
{
    Article a;
    a.id = id;
    a.name = name;
    a.color = QStringLiteral("#1E88E5");
    a.price = 25;
    a.category = Category{3, QStringLiteral("Bebidas"), QStringLiteral("#43A047")};
    return a;
}

const Category kDrinks{3, QStringLiteral("Bebidas"), QStringLiteral("#43A047")};

// The pages' controller over a real store file in a private folder. A
// restart drops the store and opens the same folder again.
struct PagesFixture {
    // Declared first so that it is destroyed last: the folder has to outlive the store opened in
    // it.
    TempHome home;
    std::shared_ptr<LocalStore> store;
    std::shared_ptr<SaleRepository> repository;

    PagesFixture()
    {
        // The record types are registered before the first store is opened, so they are known when
        // pages are written and read.
        ensureSharedRecordsRegistered();
        open();
    }

    void open()
    {
        store = std::make_shared<LocalStore>(home.path());
        // The pages never reach the back office: no remote side.
        repository = std::make_shared<SaleRepositoryImpl>(nullptr, std::make_shared<SaleLocalDataSourceImpl>(store));
    }

    void restart()
    {
        // Gives up the fixture's repository and store in the reverse order of building, before
        // open() makes new ones over the same folder.
        repository.reset();
        store.reset();
        open();
    }

    // Returns a new controller on each call, with the pages already loaded, so its state can be
    // read at once. Loading can also write: with no pages in the store it saves the default one,
    // so a test that needs other pages calls storePages first.
    std::unique_ptr<CatalogPagesController> controller() const
    {
        auto c = std::make_unique<CatalogPagesController>(GetCatalogPages(repository), SaveCatalogPages(repository));
        runTask(c->loadPages());
        return c;
    }

    // Replaces the whole stored list behind the controller's back. A controller that has already
    // loaded keeps its old pages.
    void storePages(const QList<CatalogPage>& pages) const
    {
        runTask(store->saveLocal(StoreKeys::catalogTabs, storedList<CatalogPageModel>(pages)));
    }

    // Falls back to an empty list when no pages can be read, so the comparison with the expected
    // pages fails instead of a missing value being used.
    QList<CatalogPage> storedPages() const
    {
        return storedEntities<CatalogPageModel>(runTask(store->loadLocal(StoreKeys::catalogTabs)))
            .value_or(QList<CatalogPage>{});
    }
};

CatalogPage named(qint64 id, const QString& name)
{
    return newPage(id).withName(name);
}

// Fills one cell of a copy of the page. The index counts from 0 and must lie within the page's
// cells; starting from emptyCellAt keeps the cell's id and position right, so index 3 gives id 4
// and position 3. isCategory follows from whether a category was passed.
CatalogPage withCell(CatalogPage page, qsizetype index, const std::optional<Article>& a,
                     const std::optional<Category>& c = std::nullopt)
{
    CatalogPageCell cell = emptyCellAt(index);
    cell.article = a;
    cell.category = c;
    cell.isCategory = c.has_value();
    page.cells[index] = cell;
    return page;
}

// Shortens pages to "id:name", so order, numbering and names are compared together. A page without
// a name reads "4:".
QStringList pageNames(const QList<CatalogPage>& pages)
{
    QStringList names;
    for (const CatalogPage& page : pages)
        names.append(QStringLiteral("%1:%2").arg(page.id).arg(page.name));
    return names;
}

} // namespace

// The quick-access pages kept in the local store: the default page, the
// edits and what the store holds after each, and after a restart.
class TestCatalogPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartStoresOneEmptyPage_data()
    {
        QTest::addColumn<bool>("storeEmptyList");
        QTest::newRow("key absent") << false;
        QTest::newRow("empty list stored") << true;
    }

    // An absent key and a stored empty list have to end the same way: one page with id 1, shown
    // and also written to the store by the load itself.
    void firstStartStoresOneEmptyPage()
    {
        QFETCH(bool, storeEmptyList);
        PagesFixture f;
        if (storeEmptyList)
            f.storePages({});
        auto pages = f.controller();
        const QList<CatalogPage> expected{newPage(1)};
        QCOMPARE(pages->state().pages, expected);
        QCOMPARE(f.storedPages(), expected);
        const CatalogPage& page = expected.first();
        QCOMPARE(page.cells.size(), 20);
        // The expected page comes from newPage too, so the comparisons above cannot show a wrong
        // default. The cells are therefore checked one by one: ids count from 1 and positions from
        // 0.
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(page.cells[i].id, i + 1);
            QCOMPARE(page.cells[i].position, i);
            QVERIFY(page.cells[i].isEmpty());
            QCOMPARE(page.cells[i].extra1, 0);
        }
    }

    void pageEditsAreStored_data()
    {
        // Each row carries its edit as a function that starts the coroutine, so one test body can
        // run them all on a controller that does not exist yet when the rows are built.
        QTest::addColumn<std::function<QCoro::Task<void>(CatalogPagesController&)>>("edit");
        QTest::addColumn<QStringList>("expected");
        using Edit = std::function<QCoro::Task<void>(CatalogPagesController&)>;
        QTest::newRow("add") << Edit([](auto& c) { return c.addPage(); })
                             << QStringList{"1:uno", "2:dos", "3:tres", "4:"};
        // Ids follow the place in the list, not the page: after the move "dos" is page 1 and "uno"
        // is page 2. The second argument is true for left and false for right.
        QTest::newRow("move 2 left") << Edit([](auto& c) { return c.movePage(2, true); })
                                     << QStringList{"1:dos", "2:uno", "3:tres"};
        QTest::newRow("move 2 right") << Edit([](auto& c) { return c.movePage(2, false); })
                                      << QStringList{"1:uno", "2:tres", "3:dos"};
        // The pages behind the deleted one move up and are renumbered, so "tres" changes from id 3
        // to id 2.
        QTest::newRow("delete 2") << Edit([](auto& c) { return c.deletePage(c.state().pages[1]); })
                                  << QStringList{"1:uno", "2:tres"};
        // The new name is not an argument: renamePage takes it from the name input, which has to
        // be set first.
        QTest::newRow("rename 3") << Edit([](auto& c) {
            c.setPageNameInput(QStringLiteral("Bar"));
            return c.renamePage(3);
        }) << QStringList{"1:uno", "2:dos", "3:Bar"};
    }

    void pageEditsAreStored()
    {
        QFETCH(std::function<QCoro::Task<void>(CatalogPagesController&)>, edit);
        QFETCH(QStringList, expected);
        PagesFixture f;
        f.storePages({named(1, "uno"), named(2, "dos"), named(3, "tres")});
        auto pages = f.controller();
        runTask(edit(*pages));
        QCOMPARE(pageNames(pages->state().pages), expected);
        QCOMPARE(pageNames(f.storedPages()), expected);
        f.restart();
        // A new controller on the reopened store shows that the edit was written and does not just
        // live in the first controller's state.
        QCOMPARE(pageNames(f.controller()->state().pages), expected);
    }

    void deletingTheLastPageGivesAFreshOne()
    {
        PagesFixture f;
        f.storePages({named(1, "uno")});
        auto pages = f.controller();
        // The list never stays empty: removing "uno" leaves a new page with id 1 and no name.
        runTask(pages->deletePage(pages->state().pages.first()));
        QCOMPARE(pages->state().pages, QList<CatalogPage>{newPage(1)});
        QCOMPARE(f.storedPages(), QList<CatalogPage>{newPage(1)});
    }

    void placingMovesAnItemWithinItsPage()
    {
        PagesFixture f;
        const Article cafe = article(7, QStringLiteral("Café"));
        f.storePages({withCell(newPage(1), 3, cafe), newPage(2)});
        auto pages = f.controller();
        // The article already sits in cell 3 of the page passed here, so placing it in cell 7 is a
        // move and the old cell is emptied. Exactly one of the first two arguments is set, the
        // article or the category.
        runTask(pages->placeInCell(cafe, std::nullopt, emptyCellAt(7), pages->state().pages.first()));
        const QList<CatalogPage> expected{withCell(newPage(1), 7, cafe), newPage(2)};
        QCOMPARE(pages->state().pages, expected);
        QCOMPARE(f.storedPages(), expected);
        QCOMPARE(f.storedPages().first().cells[3], emptyCellAt(3));
    }

    void placingOnAnotherPageKeepsTheFirst()
    {
        PagesFixture f;
        f.storePages({withCell(newPage(1), 0, std::nullopt, kDrinks), newPage(2)});
        auto pages = f.controller();
        // The target is page 2, and only that page is searched for an old cell. The same category
        // in cell 0 of page 1 therefore stays, and the item ends up on both pages.
        runTask(pages->placeInCell(std::nullopt, kDrinks, emptyCellAt(5), pages->state().pages[1]));
        const QList<CatalogPage> expected{withCell(newPage(1), 0, std::nullopt, kDrinks),
                                          withCell(newPage(2), 5, std::nullopt, kDrinks)};
        QCOMPARE(f.storedPages(), expected);
        QVERIFY(f.storedPages()[1].cells[5].isCategory);
    }

    void clearingEmptiesTheItemsCell()
    {
        PagesFixture f;
        const Article cafe = article(7, QStringLiteral("Café"));
        f.storePages({withCell(newPage(1), 4, cafe)});
        auto pages = f.controller();
        runTask(pages->clearCell(pages->state().pages.first().cells[4], pages->state().pages.first()));
        QCOMPARE(f.storedPages(), QList<CatalogPage>{newPage(1)});
    }

    // The cell as shown before a save dropped the article's base price:
    // found at its own place, still holding the same article.
    void clearingFindsACellShownBeforeASave()
    {
        PagesFixture f;
        Article weighed = article(9, QStringLiteral("Arrachera"));
        weighed.basePrice = 320;
        f.storePages({withCell(newPage(1), 4, weighed), newPage(2)});
        auto pages = f.controller();
        const CatalogPage shown = pages->state().pages.first();
        // The new page does not matter here; adding it makes the controller save the whole list,
        // which drops the base price from cell 4. The copy in shown still has the cell from before
        // that save.
        runTask(pages->addPage());
        QVERIFY(!f.storedPages().first().cells[4].article->basePrice);
        runTask(pages->clearCell(shown.cells[4], shown));
        QCOMPARE(f.storedPages().first(), newPage(1));
    }

    void storedArticleOnlyNamesTheItem()
    {
        PagesFixture f;
        Article weighed = article(9, QStringLiteral("Arrachera"));
        weighed.basePrice = 320;
        weighed.hasVariablePrice = true;
        weighed.quantityToDispatch = 2;
        weighed.variants = {Variant{.id = 4, .name = QStringLiteral("Grande"), .price = 30.0, .cost = 10,
                                    .reference = QStringLiteral("R"), .barCode = QStringLiteral("B"),
                                    .quantity = 3, .hasVariablePrice = true}};
        auto pages = f.controller();
        // Saving resets the base price, the variable price flag and the quantity to dispatch,
        // while the name and the variants are kept as they are.
        runTask(pages->placeInCell(weighed, std::nullopt, emptyCellAt(0), pages->state().pages.first()));
        const Article stored = *f.storedPages().first().cells[0].article;
        QCOMPARE(stored.basePrice, std::nullopt);
        QCOMPARE(stored.hasVariablePrice, false);
        QCOMPARE(stored.quantityToDispatch, 0.0);
        QCOMPARE(stored.variants, weighed.variants);
        QCOMPARE(stored.name, weighed.name);
        // The stored copy no longer equals the article: placed again, it
        // does not find its old cell.
        runTask(pages->placeInCell(weighed, std::nullopt, emptyCellAt(1), pages->state().pages.first()));
        // Article 9 now fills both cells. A plain article, with nothing for the save to drop,
        // would have moved from cell 0 to cell 1 instead.
        QVERIFY(f.storedPages().first().cells[0].article.has_value());
        QVERIFY(f.storedPages().first().cells[1].article.has_value());
    }

    // Two edits asked for before the first is stored: both are kept, in order.
    void quickEditsAreAllKept()
    {
        PagesFixture f;
        auto pages = f.controller();
        const CatalogPage shown = pages->state().pages.first();
        const Article cafe = article(7, QStringLiteral("Café"));
        const Article tea = article(8, QStringLiteral("Té"));
        // All three edits are started before one is awaited, and both placements pass the same old
        // page. Each must build on the list its predecessor left: if the second worked from shown,
        // where cell 0 is still empty, the first article would be lost.
        auto first = pages->placeInCell(cafe, std::nullopt, emptyCellAt(0), shown);
        auto second = pages->placeInCell(tea, std::nullopt, emptyCellAt(1), shown);
        auto third = pages->addPage();
        runTask(std::move(first));
        runTask(std::move(second));
        runTask(std::move(third));
        const QList<CatalogPage> expected{withCell(withCell(newPage(1), 0, cafe), 1, tea), newPage(2)};
        QCOMPARE(f.storedPages(), expected);
        QCOMPARE(pages->state().pages, expected);
    }

    void renameInputFollowsThePage()
    {
        PagesFixture f;
        auto pages = f.controller();
        // A page with a name fills the input and marks it as touched. A page without one puts back
        // the untouched default input, so the name from the page before does not linger.
        pages->preparePageNameInput(named(1, "Bar"));
        QCOMPARE(pages->state().pageNameInput.value(), QStringLiteral("Bar"));
        QVERIFY(!pages->state().pageNameInput.isPristine());
        pages->preparePageNameInput(newPage(1));
        QCOMPARE(pages->state().pageNameInput, SimpleTextInput());
        QCOMPARE(pages->state().pageNameInput.minLength(), 3);
    }

    void unreadablePagesAreReportedAndReplacedByTheNextEdit()
    {
        PagesFixture f;
        runTask(f.store->saveLocal(StoreKeys::catalogTabs, BoxValue::text(QStringLiteral("no es una lista"))));
        auto pages = f.controller();
        QVERIFY(!pages->state().message.isEmpty());
        QVERIFY(pages->state().pages.isEmpty());
        // The failed load left no pages, so the add starts from an empty list and gives page 1
        // alone, which then overwrites the unreadable text.
        runTask(pages->addPage());
        QCOMPARE(pages->state().pages, QList<CatalogPage>{newPage(1)});
        QCOMPARE(f.storedPages(), QList<CatalogPage>{newPage(1)});
    }
};

QTEST_GUILESS_MAIN(TestCatalogPages)
#include "test_catalog_pages.moc"
