// The catalogue of a large restaurant: one keystroke's search over 20,000
// articles, in the cell picker and on the sale screen (the sale data's
// search with the products browser's result model updated), the sale
// screen's load of the 20,000 stored articles with the longest stretch it
// holds the event loop, the same load from a store just opened (the first
// read at start-up), and the first screen of the category browser for a
// category of 2,000 articles, built and painted offscreen.

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "features/sales/data/sale_local_data_source_impl.h"
#include "features/sales/data/sale_repository_impl.h"
#include "features/sales/presentation/catalogue/catalog_item_picker_view.h"
#include "features/sales/presentation/catalogue/catalog_search_controller.h"
#include "features/sales/presentation/catalogue/category_browser_view.h"
#include "features/sales/presentation/catalogue/products_browser_view.h"
#include "features/sales/presentation/catalogue/products_grid_view.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "model/box/box_adapters.h"
#include "model/records/typed_records.h"

#include "support/paint_probe.h"
#include "support/stall_meter.h"
#include "support/terminal_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

constexpr int kArticles = 20000;
constexpr int kCategories = 10; // 2,000 articles each

const QStringList kDishes{QStringLiteral("Café"), QStringLiteral("Tacos"), QStringLiteral("Agua"),
                          QStringLiteral("Pollo"), QStringLiteral("Enchiladas"), QStringLiteral("Sopa"),
                          QStringLiteral("Té"), QStringLiteral("Piña colada"), QStringLiteral("Jugo"),
                          QStringLiteral("Pastel")};
const QStringList kStyles{QStringLiteral("de olla"), QStringLiteral("al pastor"), QStringLiteral("con leche"),
                          QStringLiteral("de jamaica"), QStringLiteral("verde"), QStringLiteral("a la plancha"),
                          QStringLiteral("suizo"), QStringLiteral("de mango"), QStringLiteral("campechano"),
                          QStringLiteral("del día")};

// Article i: a dish, a style and a number, in category i % 10.
QList<Article> articles()
{
    QList<Article> list;
    list.reserve(kArticles);
    for (int i = 0; i < kArticles; ++i) {
        Article a;
        a.id = i + 1;
        a.name = QStringLiteral("%1 %2 %3").arg(kDishes[i % 10], kStyles[(i / 10) % 10]).arg(i / 100);
        a.color = QStringLiteral("#1E88E5");
        a.price = 10 + i % 90;
        a.category = Category{i % kCategories + 1, QStringLiteral("Categoría %1").arg(i % kCategories + 1), {}};
        list.append(a);
    }
    return list;
}

// The representative keystrokes: a first letter (most names match), a word
// being typed, a word with an accent typed without it, and nothing found.
const QStringList kQueries{QStringLiteral("c"), QStringLiteral("pollo a"), QStringLiteral("cafe"),
                           QStringLiteral("pina col"), QStringLiteral("pizza")};

void BM_SearchArticles(benchmark::State& state)
{
    CatalogSearchController search;
    search.setArticles(articles());
    const QString query = kQueries.at(state.range(0));
    for (auto _ : state) {
        // From the whole list every time: the keystroke that narrows least.
        state.PauseTiming();
        search.searchArticles(QString());
        state.ResumeTiming();
        search.searchArticles(query);
        benchmark::DoNotOptimize(search.state().filteredArticles.size());
    }
    state.SetLabel(query.toStdString() + " -> " + std::to_string(search.state().filteredArticles.size()));
}

// The sale data over a real store holding the 20,000 articles.
struct StoredCatalogue {
    QTemporaryDir dir;
    std::shared_ptr<LocalStore> store;
    std::shared_ptr<SaleRepositoryImpl> repository;
    std::unique_ptr<SaleDataController> data;

    StoredCatalogue()
    {
        store = std::make_shared<LocalStore>(dir.path());
        repository = std::make_shared<SaleRepositoryImpl>(nullptr, std::make_shared<SaleLocalDataSourceImpl>(store));
        run(store->saveLocal(StoreKeys::articles, storedList<ArticleModel>(articles())));
        data = freshData();
        run(data->loadArticles());
    }

    std::unique_ptr<SaleDataController> freshData() const { return dataOver(repository); }

    static std::unique_ptr<SaleDataController> dataOver(const std::shared_ptr<SaleRepositoryImpl>& repository)
    {
        return std::make_unique<SaleDataController>(GetCategories(repository), GetArticles(repository),
                                                    GetArticlesByCategory(repository),
                                                    GetDeliveryMethods(repository), GetOpenTickets(nullptr));
    }

    // Closes the store, so that the next one opens its file afresh.
    void close()
    {
        data.reset();
        repository.reset();
        store.reset();
    }

    static void run(QCoro::Task<void> task)
    {
        bool done = false;
        auto runner = [&]() -> QCoro::Task<void> {
            co_await std::move(task);
            done = true;
        };
        auto running = runner();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// The store below reads its records through the shared table.
void registerRecordsOnce()
{
    static const bool recordsRegistered = (registerTypedRecords(BoxAdapters::shared()), true);
    Q_UNUSED(recordsRegistered);
}

// The articles the browser shows: none when it shows that nothing was
// found, whatever its hidden grid still holds.
qsizetype shownArticles(const ProductsBrowserView& browser)
{
    const auto* grid = browser.findChild<ProductsGridView*>(QStringLiteral("productsGrid"));
    return grid->isVisibleTo(&browser) ? grid->articles().size() : 0;
}

// The sale screen's search: the sale data narrows its 20,000 articles and
// the products browser puts the result into its grid's model.
void BM_SearchSaleScreen(benchmark::State& state)
{
    registerRecordsOnce();
    StoredCatalogue catalogue;
    SaleDataController& data = *catalogue.data;
    ProductsBrowserView browser(&data);
    browser.resize(900, 600);
    const auto* grid = browser.findChild<ProductsGridView*>(QStringLiteral("productsGrid"));
    const QString query = kQueries.at(state.range(0));
    for (auto _ : state) {
        // From the whole list every time: the keystroke that narrows least.
        state.PauseTiming();
        data.searchArticles(QString());
        state.ResumeTiming();
        data.searchArticles(query);
        benchmark::DoNotOptimize(grid->articles().size());
    }
    state.SetLabel(query.toStdString() + " -> " + std::to_string(shownArticles(browser)));
}

// The same keystroke on the browser shown in a window styled as the
// terminal's, until the grid (or the notice that nothing was found) has
// been painted with the result.
void BM_SearchKeystrokePainted(benchmark::State& state)
{
    registerRecordsOnce();
    StoredCatalogue catalogue;
    SaleDataController& data = *catalogue.data;
    QWidget window;
    styleAsTerminal(window);
    auto* browser = new ProductsBrowserView(&data, &window);
    window.resize(900, 600);
    browser->resize(window.size());
    window.show();
    auto* grid = browser->findChild<ProductsGridView*>(QStringLiteral("productsGrid"));
    auto* area = qobject_cast<QStackedWidget*>(grid->parentWidget());
    PaintProbe painted(area);
    painted.waitForPaint();
    const QString query = kQueries.at(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        data.searchArticles(QString());
        painted.waitForPaint();
        state.ResumeTiming();
        data.searchArticles(query);
        if (!painted.waitForPaint()) {
            state.SkipWithError("the result was not painted");
            break;
        }
    }
    state.SetLabel(query.toStdString() + " -> " + std::to_string(shownArticles(*browser)));
}

// The sale screen's load of every stored article, read from the store
// (already open) to the state the screen shows; the counter is the longest
// time the event loop waited meanwhile.
void BM_LoadSaleCatalogue(benchmark::State& state)
{
    registerRecordsOnce();
    StoredCatalogue catalogue;
    double maxStall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SaleDataController> data = catalogue.freshData();
        StallMeter stalls;
        state.ResumeTiming();
        stalls.start();
        StoredCatalogue::run(data->loadArticles());
        maxStall = std::max(maxStall, stalls.stop());
        if (data->state().catalogue.size() != kArticles)
            state.SkipWithError("wrong article count");
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    state.counters["max_stall_ms"] = maxStall;
}

// The same load at start-up: a store opened on the file, its articles built
// on this first read and copied out to the screen's state.
void BM_FirstLoadSaleCatalogue(benchmark::State& state)
{
    registerRecordsOnce();
    StoredCatalogue catalogue;
    catalogue.close();
    for (auto _ : state) {
        auto store = std::make_shared<LocalStore>(catalogue.dir.path());
        auto repository =
            std::make_shared<SaleRepositoryImpl>(nullptr, std::make_shared<SaleLocalDataSourceImpl>(store));
        std::unique_ptr<SaleDataController> data = StoredCatalogue::dataOver(repository);
        StoredCatalogue::run(data->loadArticles());
        if (data->state().catalogue.size() != kArticles)
            state.SkipWithError("wrong article count");
        // Closing the store is no part of the load.
        state.PauseTiming();
        data.reset();
        repository.reset();
        store.reset();
        state.ResumeTiming();
    }
}

void BM_BuildProductBrowser(benchmark::State& state)
{
    registerRecordsOnce();
    StoredCatalogue catalogue;
    const Category category{3, QStringLiteral("Categoría 3"), {}};
    for (auto _ : state) {
        CategoryBrowserView browser(QStringLiteral("PAGINA: 1"), category, catalogue.data.get(), nullptr);
        browser.resize(900, 600);
        // Laid out and painted: the screen the operator sees first.
        const QPixmap screen = browser.grab();
        benchmark::DoNotOptimize(screen.cacheKey());
    }
}

// The cell picker over the whole catalogue, built and painted: what the
// operator waits for after "add to page".
void BM_OpenItemPicker(benchmark::State& state)
{
    const QList<Article> catalogue = articles();
    QList<Category> categories;
    for (int c = 1; c <= kCategories; ++c)
        categories.append(Category{c, QStringLiteral("Categoría %1").arg(c), {}});
    for (auto _ : state) {
        CatalogItemPickerView picker(catalogue, categories, [](const CatalogPickerResult&) {}, nullptr);
        const QPixmap screen = picker.grab();
        benchmark::DoNotOptimize(screen.cacheKey());
    }
}

} // namespace

BENCHMARK(BM_SearchArticles)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchSaleScreen)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchKeystrokePainted)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadSaleCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstLoadSaleCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_BuildProductBrowser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenItemPicker)->Unit(benchmark::kMillisecond);
