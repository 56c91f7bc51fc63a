/*
 * Proves that a catalogue lying in the store file is turned into articles while the user sees a
 * progress bar, and that the grid then takes its place. The test writes the file, opens a store
 * over it, and chains local data source, repository, controller and view. The load is started by
 * hand, so the busy state can be checked before the event loop finishes it.
 */
#include "support/store_box.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/tickets/usecases/get_open_tickets.h"
#include "features/sales/data/sale_local_data_source_impl.h"
#include "features/sales/data/sale_repository_impl.h"
#include "features/sales/presentation/catalogue/products_browser_view.h"
#include "features/sales/presentation/catalogue/products_grid_view.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "model/box/local_box.h"
#include "model/records/typed_records.h"
#include "support/large_store.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QProgressBar>
#include <QTest>

// The sale screen's catalogue over a store whose articles the opening left
// in the file: the products browser shows its progress until they are
// built, then every article.
class TestCatalogueLoading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void productsShowProgressUntilTheCatalogueIsReady()
    {
        TempHome home;
        const QList<Article> catalogue = LargeStore::catalogue();
        // The file has to exist before LocalStore opens the same home path, since the case is
        // about records found at opening.
        QVERIFY(LargeStore::write(home.path(),
                                  {{StoreKeys::articles, storedList<ArticleModel>(catalogue)},
                                   {StoreKeys::categories, storedList<CategoryModel>(LargeStore::categories())},
                                   {StoreKeys::deliveryMethods, storedList<DeliveryMethodModel>({})}}));

        auto store = std::make_shared<LocalStore>(home.path());
        // The repository gets a null first argument, so the articles can come from the local store
        // alone.
        auto sales = std::make_shared<SaleRepositoryImpl>(nullptr, std::make_shared<SaleLocalDataSourceImpl>(store));
        SaleDataController data{GetCategories(sales), GetArticles(sales), GetArticlesByCategory(sales),
                                GetDeliveryMethods(sales), GetOpenTickets(nullptr)};
        ProductsBrowserView view(&data);
        view.resize(800, 600);
        view.show();

        // The task is kept but not awaited. Nothing from here to the first QTRY check runs the
        // event loop, so the loading state can still be observed.
        auto loading = data.loadArticles();
        auto* progress = view.findChild<QProgressBar*>(QStringLiteral("productsProgress"));
        auto* grid = view.findChild<ProductsGridView*>(QStringLiteral("productsGrid"));
        QVERIFY(progress && grid);
        QCOMPARE(data.state().articlesStatus, BlocDataStatus::loading);
        QVERIFY(progress->isVisible());
        QVERIFY(!grid->isVisible());
        // The opening left the catalogue encoded; this load builds it.
        QTRY_COMPARE(data.state().articlesStatus, BlocDataStatus::success);
        QTRY_VERIFY(grid->isVisible());
        // Checked without waiting, so the bar must already be gone when the grid appears.
        QVERIFY(!progress->isVisible());
        QCOMPARE(grid->articles().size(), catalogue.size());
        QVERIFY(storeBox(home.path())->isBuilt(StoreKeys::articles));
    }
};

QTEST_MAIN(TestCatalogueLoading)
#include "test_catalogue_loading.moc"
