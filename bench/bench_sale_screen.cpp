// The sale screen as the cashier sees it, with 20,000 articles: the root
// view built as start-up builds it, over the simulator (on a thread of its
// own, as a back office elsewhere) and a real local store, started with a
// stored session, so that it signs in again, downloads and asks for the
// PIN. Measured through the real taps and keys, to the painted frame:
// - the PIN's last digit to the catalogue's grid painted with its articles,
//   each start a fresh root view over the store just downloaded, so that the
//   sale screen reads the catalogue for the first time;
// - a keystroke in the products browser's search field to the grid (or the
//   notice that nothing was found) painted with the result.
// With a display (DISPLAY set) the windows are real ones on it (xcb, as
// under Xvfb); without one they render offscreen.

#include "app/register_dependencies.h"
#include "app/root_view.h"
#include "backoffice_simulator.h"
#include "catalogue_generator.h"
#include "core/api/api_client.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/payment/data/unclosed_sale_records.h"
#include "features/kitchen/data/kept_kitchen_message_record.h"
#include "features/printing/data/print_job_records.h"
#include "features/sales/presentation/catalogue/products_grid_view.h"
#include "model/box/box_adapters.h"
#include "model/records/typed_records.h"
#include "platform/credentials/in_memory_credential_store.h"
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kArticles = 20000;
constexpr qint64 kRestaurant = 1; // La Cazuela
constexpr qint64 kTpv = 1;        // Caja principal
const QString kEmail = QStringLiteral("demo@cazuela.mx");
const QString kPassword = QStringLiteral("demo1234");
const QString kPin = QStringLiteral("1234");

// The demo seed grown to 20,000 articles, with a shift open on the terminal
// so that the sale screen shows the catalogue.
class BackOffice {
public:
    BackOffice() : m_simulator(new BackOfficeSimulator)
    {
        const auto demo = BackOfficeSimulator::readSeed(BackOfficeSimulator::defaultSeedPath());
        if (!demo)
            throw std::runtime_error("cannot read the demo seed");
        m_simulator->loadSeed(CatalogueGenerator(*demo).grown(kArticles));
        SimRequest open;
        open.method = QStringLiteral("POST");
        open.path = QStringLiteral("/shifts");
        open.body = QJsonDocument(QJsonObject{{"restaurantId", kRestaurant},
                                              {"employeeId", 1},
                                              {"startAmount", 500},
                                              {"tpvId", kTpv}})
                        .toJson();
        const SimResponse opened = m_simulator->router().match(open.method, open.path)->route->handler(open);
        if (opened.status >= 400)
            throw std::runtime_error("cannot open a shift: " + opened.body.toStdString());
        m_simulator->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(m_simulator, [this] { m_simulator->start(); }, Qt::BlockingQueuedConnection);
    }
    ~BackOffice()
    {
        QMetaObject::invokeMethod(m_simulator, &QObject::deleteLater);
        m_thread.quit();
        m_thread.wait();
    }
    QUrl baseUrl() const { return m_simulator->baseUrl(); }

private:
    QThread m_thread;
    BackOfficeSimulator* m_simulator;
};

bool waitUntil(const std::function<bool()>& condition, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // What the terminal's event loop would delete on its turn: outside
        // exec() nothing else does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

template <typename T = QWidget>
T* shown(QWidget& root, const QString& name)
{
    T* widget = root.findChild<T*>(name);
    return widget && widget->isVisible() ? widget : nullptr;
}

// A terminal over a store that holds a session (the user and the chosen
// terminal) and whose keyring holds the account's e-mail and password.
class Terminal {
public:
    Terminal()
    {
        // As start-up does, before any store opens.
        registerTypedRecords(BoxAdapters::shared());
        registerPrintJobRecords(BoxAdapters::shared());
        registerKitchenMessageRecord(BoxAdapters::shared());
        registerUnclosedSaleRecords(BoxAdapters::shared());
        m_credentials->setValue(CredentialStore::kUser, kEmail);
        m_credentials->setValue(CredentialStore::kPassword, kPassword);
        auto store = std::make_shared<LocalStore>(m_storeFolder.path());
        AppPrefs prefs;
        prefs.restaurant.id = kRestaurant;
        prefs.tpv.id = kTpv;
        prefs.tpv.restaurantId = kRestaurant;
        SessionUser user{1, kEmail, QStringLiteral("Lupe Martínez"), QString()};
        bool written = false;
        auto write = [&]() -> QCoro::Task<void> {
            co_await store->saveLocal(StoreKeys::user, storedValue<SessionUserModel>(user));
            co_await store->saveLocal(StoreKeys::appPrefs, storedValue<AppPrefsModel>(prefs));
            written = true;
        };
        auto writing = write();
        waitUntil([&] { return written; });
        // A first start downloads the open shift, which the session reads
        // at the next start, as on a till restarted during a shift.
        start();
        stop();
    }

    // A start as the terminal makes it, up to the PIN screen.
    bool start()
    {
        stop();
        m_registry = std::make_unique<ServiceRegistry>();
        registerFeatureModules(*m_registry);
        const QUrl base = m_backOffice.baseUrl();
        auto credentials = m_credentials;
        m_registry->registerLazySingleton<QNetworkAccessManager>(
            [](ServiceRegistry&) { return std::make_shared<QNetworkAccessManager>(); });
        m_registry->registerLazySingleton<CredentialStore>(
            [credentials](ServiceRegistry&) -> std::shared_ptr<CredentialStore> { return credentials; });
        m_registry->registerLazySingleton<ApiClient>([base](ServiceRegistry& r) {
            return std::make_shared<ApiClient>(r.get<QNetworkAccessManager>(), r.get<CredentialStore>(), base);
        });
        const QString folder = m_storeFolder.path();
        m_registry->registerLazySingleton<LocalStore>(
            [folder](ServiceRegistry&) { return std::make_shared<LocalStore>(folder); });
        m_window = buildRootView(*m_registry);
        m_router = m_window->router();
        m_window->resize(1280, 800);
        m_window->show();
        const bool reached =
            waitUntil([this] { return m_router->location() == AppRoutes::pinCode && shown(*m_window, "pinKey1"); });
        if (!reached)
            qWarning() << "the start stopped at" << m_router->location();
        return reached;
    }

    void stop()
    {
        if (!m_window)
            return;
        m_window.reset();
        // The store's opening ends before the registry lets it go.
        const QFuture<void> opened = m_registry->get<LocalStore>()->opened();
        waitUntil([&] { return opened.isFinished(); });
        m_registry.reset();
    }

    ~Terminal() { stop(); }

    QWidget& window() { return *m_window; }
    AppRouter& router() { return *m_router; }

    void tap(const QString& name)
    {
        auto* button = shown<QAbstractButton>(*m_window, name);
        if (!button)
            throw std::runtime_error("not shown: " + name.toStdString());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Where the products browser shows its grid, its notice or its progress bar.
    QWidget* catalogueArea()
    {
        auto* grid = m_window->findChild<ProductsGridView*>(QStringLiteral("productsGrid"));
        return grid ? grid->parentWidget() : nullptr;
    }

    // The products grid, shown with articles.
    ProductsGridView* filledGrid()
    {
        auto* grid = shown<ProductsGridView>(*m_window, QStringLiteral("productsGrid"));
        return grid && !grid->articles().isEmpty() ? grid : nullptr;
    }

private:
    BackOffice m_backOffice;
    QTemporaryDir m_storeFolder{QDir::current().filePath(QStringLiteral("bench_sale_screen-XXXXXX"))};
    std::shared_ptr<InMemoryCredentialStore> m_credentials = std::make_shared<InMemoryCredentialStore>();
    std::unique_ptr<ServiceRegistry> m_registry;
    std::unique_ptr<PosApp> m_window;
    AppRouter* m_router = nullptr;
};

// Watches for the first frame that paints the catalogue as `ready` says it
// should be, ready being asked at each paint of a widget inside `area`.
class FramePaintWatch : public QObject {
public:
    FramePaintWatch(std::function<QWidget*()> area, std::function<bool()> ready)
        : m_area(std::move(area)), m_ready(std::move(ready))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FramePaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    void arm() { m_painted = false; }
    bool painted() const { return m_painted; }

    // Runs the event loop until that frame has been painted, then sends
    // what the frame still had queued (the paint's own follow-ups).
    bool waitForFrame()
    {
        if (!waitUntil([this] { return m_painted; }))
            return false;
        for (int turn = 0; turn < 1000; ++turn) {
            m_delivered = false;
            QCoreApplication::sendPostedEvents();
            if (!m_delivered)
                break;
        }
        return true;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        m_delivered = true;
        if (event->type() == QEvent::Paint && !m_painted && object->isWidgetType()) {
            QWidget* area = m_area();
            auto* widget = static_cast<QWidget*>(object);
            if (area && (widget == area || area->isAncestorOf(widget))) {
                m_painted = m_ready();
            }
        }
        return QObject::eventFilter(object, event);
    }

private:
    std::function<QWidget*()> m_area;
    std::function<bool()> m_ready;
    bool m_painted = false;
    bool m_delivered = false;
};

Terminal& terminal()
{
    static Terminal shared;
    return shared;
}

// The PIN's four digits tapped on the keypad; timed from the last tap to
// the catalogue's grid painted with its articles.
void BM_PinToCatalogue(benchmark::State& state)
{
    Terminal& t = terminal();
    for (auto _ : state) {
        state.PauseTiming();
        if (!t.start()) {
            state.SkipWithError("the PIN screen did not come");
            break;
        }
        for (int i = 0; i < kPin.size() - 1; ++i)
            t.tap(QStringLiteral("pinKey") + kPin.at(i));
        FramePaintWatch painted([&t] { return t.catalogueArea(); }, [&t] {
            auto* grid = t.filledGrid();
            return grid && grid->holdsEveryTileInSight();
        });
        state.ResumeTiming();
        t.tap(QStringLiteral("pinKey") + kPin.back());
        if (!painted.waitForFrame()) {
            state.SkipWithError("the catalogue was not painted");
            break;
        }
    }
    t.stop();
}

// The representative keystrokes: a first letter (most names match), a word
// being typed, a word with an accent typed without it, and nothing found;
// each last key changes what is shown.
const QStringList kQueries{QStringLiteral("c"), QStringLiteral("tacos de p"), QStringLiteral("cafe de h"),
                           QStringLiteral("pastel de ch"), QStringLiteral("tacos z")};

void BM_SearchKeystroke(benchmark::State& state)
{
    Terminal& t = terminal();
    if (!t.start()) {
        state.SkipWithError("the PIN screen did not come");
        return;
    }
    for (const QChar digit : kPin)
        t.tap(QStringLiteral("pinKey") + digit);
    if (!waitUntil([&] { return t.filledGrid() != nullptr; })) {
        state.SkipWithError("the catalogue did not come");
        return;
    }
    t.tap(QStringLiteral("productSearchToggle"));
    QLineEdit* field = nullptr;
    waitUntil([&] { return (field = shown<QLineEdit>(t.window(), QStringLiteral("productSearchField"))) != nullptr; });
    auto* grid = t.filledGrid();
    const qsizetype whole = grid->articles().size();
    const QString query = kQueries.at(state.range(0));
    const QString typed = query.left(query.size() - 1);
    // What the whole query shows, found once untimed.
    QTest::keyClicks(field, query);
    waitUntil([&] { return false; }, 300);
    const qsizetype expected = grid->isVisible() ? grid->articles().size() : 0;
    qsizetype wanted = 0;
    FramePaintWatch painted([&t] { return t.catalogueArea(); }, [&] {
        if (wanted == 0)
            return shown(t.window(), QStringLiteral("noProductsView")) != nullptr;
        return grid->isVisible() && grid->articles().size() == wanted && grid->holdsEveryTileInSight();
    });
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied as a cashier empties it: the field searches on edits only.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        wanted = whole;
        painted.arm();
        painted.waitForFrame();
        if (!typed.isEmpty()) {
            QTest::keyClicks(field, typed);
            waitUntil([&] { return false; }, 100);
        }
        wanted = expected;
        painted.arm();
        state.ResumeTiming();
        QTest::keyClicks(field, query.right(1));
        if (!painted.waitForFrame()) {
            state.SkipWithError("the result was not painted");
            break;
        }
    }
    state.SetLabel(query.toStdString() + " -> " + std::to_string(expected));
    t.stop();
}

} // namespace

BENCHMARK(BM_PinToCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_SearchKeystroke)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
