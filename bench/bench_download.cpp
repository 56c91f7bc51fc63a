// The download of a large catalogue, over a generated seed of 20,000 and
// 50,000 articles: the simulator's answer; the download's decoding of its
// body (parsed and written straight into the stored bytes) against
// QJsonDocument's parse of the same bytes (what a plain Qt program would
// do); a durable write of the articles to a box,
// from the articles and from the bytes encoded once, against SQLite
// storing the same encoded list as one blob, and the articles as rows
// encoded beforehand, each in one transaction; and the whole download
// against the simulator (on a thread of its own, as a back office
// elsewhere), with the longest time the event loop did not turn. Files go to temporary folders under the current
// folder, so run it from a folder on the disk you want to measure.

#include "backoffice_simulator.h"
#include "catalogue_generator.h"
#include "core/api/api_client.h"
#include "core/api/api_response.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/security/pin_digester.h"
#include "features/session/sync/data/sync_local_data_source_impl.h"
#include "features/session/sync/data/sync_remote_data_source_impl.h"
#include "features/session/sync/data/sync_repository_impl.h"
#include "model/box/box_adapters.h"
#include "support/box_samples.h"
#include "support/stall_meter.h"
#include "model/box/box_writer.h"
#include "model/box/local_box.h"
#include "model/catalog/article_list.h"
#include "model/records/typed_records.h"
#include "platform/credentials/in_memory_credential_store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace {

constexpr qint64 kRestaurant = 1;
constexpr qint64 kTpv = 1;
const QString kFolderPattern = QStringLiteral("bench_download-XXXXXX");

// Runs the task to its end in an event loop of its own.
template <typename T>
T runToEnd(QCoro::Task<T> task)
{
    QEventLoop loop;
    bool done = false;
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Stored> value;
    auto runner = [&]() -> QCoro::Task<void> {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            value = co_await std::move(task);
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done)
        loop.exec();
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

// The demo seed with its catalogue grown to `articles`, built once per size.
const QJsonObject& generatedSeed(int articles)
{
    static std::map<int, QJsonObject> seeds;
    auto it = seeds.find(articles);
    if (it == seeds.end()) {
        const auto demo = BackOfficeSimulator::readSeed(BackOfficeSimulator::defaultSeedPath());
        if (!demo)
            throw std::runtime_error("cannot read the demo seed");
        it = seeds.emplace(articles, CatalogueGenerator(*demo).grown(articles)).first;
    }
    return it->second;
}

SimRequest articleSearchRequest()
{
    SimRequest request;
    request.method = QStringLiteral("POST");
    request.path = QStringLiteral("/articles/search");
    request.body = QJsonDocument(QJsonObject{{"search", ""}, {"restaurantId", kRestaurant}}).toJson();
    return request;
}

SimResponse searchArticles(BackOfficeSimulator& simulator)
{
    const auto match = simulator.router().match(QStringLiteral("POST"), QStringLiteral("/articles/search"));
    return match->route->handler(articleSearchRequest());
}

// The article search's answer as the simulator serves it.
const QByteArray& articlesBody(int articles)
{
    static std::map<int, QByteArray> bodies;
    auto it = bodies.find(articles);
    if (it == bodies.end()) {
        BackOfficeSimulator simulator;
        simulator.loadSeed(generatedSeed(articles));
        it = bodies.emplace(articles, searchArticles(simulator).body).first;
    }
    return it->second;
}

const QList<Article>& decodedArticles(int articles)
{
    static std::map<int, QList<Article>> decoded;
    auto it = decoded.find(articles);
    if (it == decoded.end()) {
        const ApiResponse response(200, "application/json", articlesBody(articles));
        it = decoded.emplace(articles, SyncRemoteDataSourceImpl::readArticles(response, kRestaurant)).first;
    }
    return it->second;
}

// The simulator's answer to the article search.
void BM_ServeArticles(benchmark::State& state)
{
    BackOfficeSimulator simulator;
    simulator.loadSeed(generatedSeed(int(state.range(0))));
    for (auto _ : state) {
        const SimResponse response = searchArticles(simulator);
        benchmark::DoNotOptimize(response.body.constData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What a plain Qt program would do: the body as a QJsonDocument, no article
// built either.
void BM_ParseArticlesJson(benchmark::State& state)
{
    const QByteArray& body = articlesBody(int(state.range(0)));
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(body);
        if (!document.isObject())
            state.SkipWithError("the body is not a JSON object");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What the download does to the answer: simdjson's parse, then its DOM
// written straight into the bytes the store keeps for the articles' list,
// in parts on the worker threads. No article is built.
void BM_DecodeArticles(benchmark::State& state)
{
    const ApiResponse response(200, "application/json", articlesBody(int(state.range(0))));
    if (!ArticleList::fromAnswer(response.body(), kRestaurant))
        state.SkipWithError("the answer is not taken straight into the stored bytes");
    for (auto _ : state) {
        const ArticleList articles = SyncRemoteDataSourceImpl::decodeArticles(response, kRestaurant);
        if (articles.size() != state.range(0))
            state.SkipWithError("wrong article count");
        benchmark::DoNotOptimize(articles.encoded().constData());
    }
    state.SetBytesProcessed(state.iterations() * response.body().size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The articles' list as the download stores it, and its encoding, made once.
struct StoredCatalogue {
    BoxValue value;
    QByteArray bytes;
};

const StoredCatalogue& encodedArticles(int articles)
{
    static std::map<int, StoredCatalogue> encoded;
    auto it = encoded.find(articles);
    if (it == encoded.end()) {
        BoxValue value = storedList<ArticleModel>(decodedArticles(articles));
        QByteArray bytes = encodedTypedValue(value);
        it = encoded.emplace(articles, StoredCatalogue{std::move(value), std::move(bytes)}).first;
    }
    return it->second;
}

// A durable write of the articles to a fresh box: from the list
// (encoded:0, the box encodes it) or from its encoding (encoded:1), as the
// download writes the catalogue it decoded.
void BM_StoreArticles(benchmark::State& state)
{
    const bool encoded = state.range(1) != 0;
    const StoredCatalogue& articles = encodedArticles(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>(QDir::current().filePath(kFolderPattern));
        auto opening = LocalBox::open(dir->path(), kBenchBoxName, typedRecordAdapters());
        finish(opening);
        std::shared_ptr<LocalBox> box = opening.result();
        opening = {};
        state.ResumeTiming();

        const QFuture<void> put = encoded ? box->putEncoded(StoreKeys::articles, articles.bytes)
                                          : box->put(StoreKeys::articles, articles.value);
        finish(put);

        state.PauseTiming();
        box.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * articles.bytes.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A fresh SQLite database as durable as the box (WAL, synchronous=FULL),
// with one prepared insert into a table of (id, value).
class SqliteTable {
public:
    explicit SqliteTable(const QString& folder)
    {
        check(sqlite3_open(QFile::encodeName(QDir(folder).filePath(QStringLiteral("kv.db"))).constData(), &m_db),
              m_db);
        check(sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                                 "CREATE TABLE kv(id INTEGER PRIMARY KEY, value BLOB NOT NULL);",
                           nullptr, nullptr, nullptr),
              m_db);
        check(sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO kv(id, value) VALUES(?, ?)", -1, &m_insert, nullptr),
              m_db);
    }
    ~SqliteTable()
    {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }
    void begin() { check(sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr), m_db); }
    void commit() { check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), m_db); }
    void insert(qint64 id, const QByteArray& value)
    {
        sqlite3_bind_int64(m_insert, 1, id);
        sqlite3_bind_blob(m_insert, 2, value.constData(), int(value.size()), SQLITE_STATIC);
        check(sqlite3_step(m_insert), m_db);
        sqlite3_reset(m_insert);
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

// Times `store` in one transaction of a fresh SQLite table; making the
// table's folder and removing it are left out.
template <typename Store>
void timeSqliteStores(benchmark::State& state, Store store)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>(QDir::current().filePath(kFolderPattern));
        auto table = std::make_unique<SqliteTable>(dir->path());
        state.ResumeTiming();

        table->begin();
        store(*table);
        table->commit();

        state.PauseTiming();
        table.reset();
        dir.reset();
        state.ResumeTiming();
    }
}

// SQLite storing what the box stores: the same encoded list as one blob, in
// one transaction.
void BM_SqliteStoreArticlesBlob(benchmark::State& state)
{
    const StoredCatalogue& articles = encodedArticles(int(state.range(0)));
    timeSqliteStores(state, [&](SqliteTable& table) { table.insert(1, articles.bytes); });
    state.SetBytesProcessed(state.iterations() * articles.bytes.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// SQLite storing one row per article, each holding the article as the box
// encodes it; the rows are encoded before the timed part, so only storing
// them is measured, in one transaction.
void BM_SqliteStoreArticles(benchmark::State& state)
{
    const QList<Article>& articles = decodedArticles(int(state.range(0)));
    QList<QByteArray> rows;
    rows.reserve(articles.size());
    for (const Article& article : articles) {
        BoxWriter writer(typedRecordAdapters());
        writer.writeValue(storedValue<ArticleModel>(article));
        rows.append(writer.take());
    }
    timeSqliteStores(state, [&](SqliteTable& table) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            table.insert(articles.at(i).id, rows.at(i));
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The simulator on a thread of its own, as a back office on another
// machine: its work is not the terminal's event loop.
class SimulatorThread {
public:
    explicit SimulatorThread(const QJsonObject& seed) : m_simulator(new BackOfficeSimulator)
    {
        m_simulator->loadSeed(seed);
        m_token = m_simulator->issueToken();
        m_simulator->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_simulator, [this] { m_simulator->start(); }, Qt::BlockingQueuedConnection);
    }
    ~SimulatorThread()
    {
        QMetaObject::invokeMethod(m_simulator, &QObject::deleteLater);
        m_thread.quit();
        m_thread.wait();
    }

    QUrl baseUrl() const { return m_simulator->baseUrl(); }
    QString token() const { return m_token; }

private:
    QThread m_thread;
    BackOfficeSimulator* m_simulator;
    QString m_token;
};

AppPrefs terminalChoice()
{
    AppPrefs prefs;
    prefs.restaurant.id = kRestaurant;
    prefs.tpv.id = kTpv;
    prefs.tpv.restaurantId = kRestaurant;
    return prefs;
}

// A fresh start (again:0): the terminal choice is stored, nothing else yet;
// or a download again of the same data (again:1).
void BM_DownloadCatalogue(benchmark::State& state)
{
    const bool again = state.range(1) != 0;
    SimulatorThread simulator(generatedSeed(int(state.range(0))));
    auto http = std::make_shared<QNetworkAccessManager>();
    auto credentials = std::make_shared<InMemoryCredentialStore>();
    credentials->setValue(CredentialStore::kToken, simulator.token());
    auto api = std::make_shared<ApiClient>(http, credentials, simulator.baseUrl());
    auto digester = std::make_shared<PinDigester>(credentials);
    auto remote = std::make_shared<SyncRemoteDataSourceImpl>(api);
    double maxStall = 0;

    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>(QDir::current().filePath(kFolderPattern));
        auto store = std::make_shared<LocalStore>(dir->path(), typedRecordAdapters());
        runToEnd(store->saveLocal(StoreKeys::appPrefs, storedValue<AppPrefsModel>(terminalChoice())));
        SyncRepositoryImpl repository(remote, std::make_shared<SyncLocalDataSourceImpl>(store, digester));
        if (again && !runToEnd(repository.downloadTerminalData(kRestaurant, kTpv)).isValue())
            state.SkipWithError("the first download failed");
        StallMeter stalls;
        state.ResumeTiming();

        stalls.start();
        const Result<Unit> result = runToEnd(repository.downloadTerminalData(kRestaurant, kTpv));
        maxStall = std::max(maxStall, stalls.stop());
        if (!result.isValue())
            state.SkipWithError(result.failure().message().toStdString().c_str());

        state.PauseTiming();
        store.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["max_stall_ms"] = maxStall;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// Wall-clock time: the box and the download work on threads of their own.
BENCHMARK(BM_ServeArticles)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseArticlesJson)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeArticles)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreArticles)
    ->ArgsProduct({{20000, 50000}, {0, 1}})
    ->ArgNames({"", "encoded"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SqliteStoreArticlesBlob)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteStoreArticles)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DownloadCatalogue)
    ->ArgsProduct({{20000, 50000}, {0, 1}})
    ->ArgNames({"", "again"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
