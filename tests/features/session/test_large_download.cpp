#include "support/store_box.h"
#include "support/file_size_limit.h"
#include "support/run_task.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"

#include "catalogue_generator.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "core/security/pin_digester.h"
#include "features/session/sync/data/download_digests.h"
#include "features/session/sync/data/sync_local_data_source_impl.h"
#include "features/session/sync/data/sync_remote_data_source_impl.h"
#include "features/session/sync/data/sync_repository_impl.h"
#include "features/session/pin_and_sync_module.h"
#include "features/session/sync/presentation/get_data_page.h"
#include "features/session/sync/presentation/sync_controller.h"
#include "model/records/typed_records.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThreadPool>
#include <QtEndian>
#include <QtTest>

namespace {

using namespace std::chrono_literals;

constexpr qint64 kRestaurant = 1;
constexpr qint64 kTpv = 1;
// Large enough for every kind of generated article and a file of some size;
// the catalogues of tens of thousands are measured by the download benchmark.
constexpr int kCatalogue = 500;

// Every key the download writes.
const QStringList kDownloadKeys = {
    StoreKeys::articles, StoreKeys::categories, StoreKeys::deliveryMethods, StoreKeys::printers,
    StoreKeys::employees, StoreKeys::roles, StoreKeys::appPrefs, StoreKeys::kitchenDevices,
    StoreKeys::paymentMethods, StoreKeys::shift,
};

QJsonObject grownSeed(int articles)
{
    return CatalogueGenerator(*BackOfficeSimulator::readSeed(BackOfficeSimulator::defaultSeedPath())).grown(articles);
}

AppPrefs terminalChoice()
{
    AppPrefs prefs;
    prefs.restaurant.id = kRestaurant;
    prefs.tpv.id = kTpv;
    prefs.tpv.name = QStringLiteral("Caja principal");
    prefs.tpv.restaurantId = kRestaurant;
    return prefs;
}

// A terminal's store in a folder of its own and the download into it. The
// credential store, and with it the salt of the PIN digests, may be shared
// with another terminal, so that both store the same bytes.
class Terminal {
public:
    Terminal(SimulatorFixture& sim, std::shared_ptr<InMemoryCredentialStore> credentials)
        : m_sim(sim), m_credentials(std::move(credentials))
    {
        registerTypedRecords(m_adapters);
        open();
        runTask(m_store->saveLocal(StoreKeys::appPrefs, storedValue<AppPrefsModel>(terminalChoice())));
    }

    Result<Unit> download() { return runTask(m_repository->downloadTerminalData(kRestaurant, kTpv)); }
    SyncLocalDataSourceImpl& writer() { return *m_writer; }
    BoxValue stored(const QString& key) { return runTask(m_store->loadLocal(key)); }
    void remove(const QString& key) { runTask(m_store->deleteLocal(key)); }
    // A value that is never superseded, so that rewriting the catalogue stays
    // below the share of dead bytes that makes the box compact its file.
    void addBallast(qsizetype bytes) { runTask(m_store->saveLocal(QStringLiteral("ballast"), BoxValue::bytes(QByteArray(bytes, 'x')))); }
    qint64 fileSize() const { return QFileInfo(m_file).size(); }
    QString file() const { return m_file; }
    bool isBuilt(const QString& key) const { return storeBox(m_home.path())->isBuilt(key); }

    // Closes the box and opens it again from its file, as after a power cut.
    void reopen()
    {
        m_repository.reset();
        m_writer.reset();
        m_store.reset();
        open();
    }

private:
    void open()
    {
        m_store = std::make_shared<LocalStore>(m_home.path(), m_adapters);
        m_writer = std::make_shared<SyncLocalDataSourceImpl>(m_store, std::make_shared<PinDigester>(m_credentials));
        m_repository = std::make_shared<SyncRepositoryImpl>(std::make_shared<SyncRemoteDataSourceImpl>(m_sim.api()),
                                                            m_writer);
        runTask(m_store->loadLocal(StoreKeys::appPrefs)); // once open, the box knows its file
        m_file = storeBox(m_home.path())->path();
    }

    SimulatorFixture& m_sim;
    std::shared_ptr<InMemoryCredentialStore> m_credentials;
    TempHome m_home;
    BoxAdapters m_adapters;
    std::shared_ptr<LocalStore> m_store;
    std::shared_ptr<SyncLocalDataSourceImpl> m_writer;
    std::shared_ptr<SyncRepositoryImpl> m_repository;
    QString m_file;
};

// The simulator serving a grown catalogue.
struct LargeBackOffice {
    SimulatorFixture sim;
    std::shared_ptr<InMemoryCredentialStore> salt = std::make_shared<InMemoryCredentialStore>();

    explicit LargeBackOffice(const QJsonObject& seed)
    {
        sim.signIn();
        sim.api()->setTimeout(20s);
        sim.simulator().loadSeed(seed);
    }
};

// Every download key holds the same bytes in both terminals.
void compareStores(Terminal& actual, Terminal& expected)
{
    for (const QString& key : kDownloadKeys) {
        const BoxValue value = actual.stored(key);
        QVERIFY2(!value.isNull() || key == StoreKeys::shift, qPrintable(key));
        QVERIFY2(DownloadDigests::of(value) == DownloadDigests::of(expected.stored(key)), qPrintable(key));
    }
}

QJsonObject withChange(QJsonObject seed, const QString& table, qint64 id, const QString& key, const QJsonValue& value)
{
    QJsonArray rows = seed.value(table).toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value("id").toInteger() == id) {
            row.insert(key, value);
            rows.replace(i, row);
        }
    }
    seed.insert(table, rows);
    return seed;
}

// Where the last frame of `key` starts in a data file, -1 when none: each
// frame opens with its length and then the key.
qint64 lastFrameOf(const QByteArray& file, const QString& key)
{
    const QByteArray name = key.toUtf8();
    const QByteArray keyBytes = QByteArray(1, '\x01') + char(name.size()) + name;
    qint64 found = -1;
    for (qint64 at = 0; at + 8 <= file.size();) {
        const quint32 length = qFromLittleEndian<quint32>(file.constData() + at);
        if (length < 8 || at + length > file.size())
            break;
        if (QByteArrayView(file).sliced(at + 4).startsWith(keyBytes))
            found = at;
        at += length;
    }
    return found;
}

} // namespace

class TestLargeDownload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void storesWhatWasServed();
    void aSecondDownloadKeepsTheFileSize();
    void changesAreWrittenAgain_data();
    void changesAreWrittenAgain();
    void aListSavedOnItsOwnIsNotHidden_data();
    void aListSavedOnItsOwnIsNotHidden();
    void aRemovedListIsWrittenAgain();
    void aListThatCannotBeReadIsWrittenAgain();
    void aFailedDownloadLeavesNoStaleDigest_data();
    void aFailedDownloadLeavesNoStaleDigest();
    void theResultAfterThePageIsGoneTouchesNothing();

private:
    QJsonObject m_seed;
};

void TestLargeDownload::initTestCase()
{
    m_seed = grownSeed(kCatalogue);
}

void TestLargeDownload::storesWhatWasServed()
{
    LargeBackOffice office(m_seed);
    QVERIFY(office.sim.isReady());
    Terminal terminal(office.sim, office.salt);
    QVERIFY(terminal.download().isValue());

    const auto articles = storedEntities<ArticleModel>(terminal.stored(StoreKeys::articles));
    QVERIFY(articles);
    QCOMPARE(articles->size(), kCatalogue);
    const auto categories = storedEntities<CategoryModel>(terminal.stored(StoreKeys::categories));
    QVERIFY(categories);
    QCOMPARE(categories->size(), CatalogueGenerator::kCategories);

    // A sample compared with the search's answer, read the usual way.
    SimRequest search;
    search.body = R"({"search":"","restaurantId":1})";
    const QByteArray served =
        office.sim.simulator().router().match("POST", "/articles/search")->route->handler(search).body;
    const QJsonArray list = QJsonDocument::fromJson(served).object().value("data").toArray();
    QCOMPARE(list.size(), kCatalogue);
    int withVariants = 0, withModifiers = 0;
    for (qsizetype i = 0; i < list.size(); i += 7) {
        const Article expected = Article::fromJson(list.at(i).toObject(), kRestaurant);
        QCOMPARE(articles->at(i), expected);
        QCOMPARE(articles->at(i).quantity, expected.quantity);
        withVariants += !expected.variants.isEmpty();
        withModifiers += !expected.articleModifiers.isEmpty();
    }
    // The sample holds the catalogue's harder cases.
    QVERIFY(withVariants > 0 && withModifiers > 0);
}

void TestLargeDownload::aSecondDownloadKeepsTheFileSize()
{
    LargeBackOffice office(m_seed);
    Terminal terminal(office.sim, office.salt);
    QVERIFY(terminal.download().isValue());
    const qint64 first = terminal.fileSize();
    QVERIFY(first > 100000);
    QVERIFY(terminal.download().isValue());
    // Only the small keys that other screens share are written again, never
    // the catalogue, which is most of the file.
    QVERIFY2(terminal.fileSize() - first < first / 4,
             qPrintable(QStringLiteral("%1 -> %2").arg(first).arg(terminal.fileSize())));
}

void TestLargeDownload::changesAreWrittenAgain_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("article price") << "articles" << qint64(150) << "price" << QJsonValue("999.50");
    // Article equality leaves the quantity out; the store keeps it.
    QTest::newRow("article quantity") << "articles" << qint64(150) << "quantity" << QJsonValue(7);
    QTest::newRow("category name") << "categories" << qint64(3) << "name" << QJsonValue("Platos del día");
    QTest::newRow("modifier option") << "modifiers" << qint64(1) << "name" << QJsonValue("Término");
    QTest::newRow("employee PIN") << "employees" << qint64(2) << "pin" << QJsonValue("9090");
    QTest::newRow("role permission") << "roles" << qint64(4) << "accept_payments" << QJsonValue(true);
    QTest::newRow("payment method") << "paymentMethods" << qint64(2) << "name" << QJsonValue("Tarjeta bancaria");
    QTest::newRow("delivery method") << "deliveryMethods" << qint64(1) << "isDefault" << QJsonValue(false);
}

void TestLargeDownload::changesAreWrittenAgain()
{
    QFETCH(QString, table);
    QFETCH(qint64, id);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);

    LargeBackOffice office(m_seed);
    Terminal terminal(office.sim, office.salt);
    QVERIFY(terminal.download().isValue());

    const QJsonObject changed = withChange(m_seed, table, id, key, value);
    QVERIFY(changed != m_seed);
    office.sim.simulator().loadSeed(changed);
    QVERIFY(terminal.download().isValue());

    Terminal fresh(office.sim, office.salt);
    QVERIFY(fresh.download().isValue());
    compareStores(terminal, fresh);
}

void TestLargeDownload::aListSavedOnItsOwnIsNotHidden_data()
{
    QTest::addColumn<QString>("key");
    for (const QString& key : {StoreKeys::articles, StoreKeys::categories, StoreKeys::deliveryMethods,
                               StoreKeys::employees, StoreKeys::roles, StoreKeys::paymentMethods})
        QTest::newRow(qPrintable(key)) << key;
}

void TestLargeDownload::aListSavedOnItsOwnIsNotHidden()
{
    QFETCH(QString, key);
    LargeBackOffice office(m_seed);
    Terminal terminal(office.sim, office.salt);
    QVERIFY(terminal.download().isValue());
    const QByteArray downloaded = DownloadDigests::of(terminal.stored(key));

    // The same writer saves another list under the key...
    SyncLocalDataSourceImpl& writer = terminal.writer();
    if (key == StoreKeys::articles)
        runTask(writer.saveArticles({}));
    else if (key == StoreKeys::categories)
        runTask(writer.saveCategories({}));
    else if (key == StoreKeys::deliveryMethods)
        runTask(writer.saveDeliveryMethods({}));
    else if (key == StoreKeys::employees)
        runTask(writer.saveEmployees({}));
    else if (key == StoreKeys::roles)
        runTask(writer.saveRoles({}));
    else
        runTask(writer.savePaymentMethods({PaymentMethod{7, QStringLiteral("Vales")}}));
    QVERIFY(DownloadDigests::of(terminal.stored(key)) != downloaded);

    // ...and the next download of the same data puts it back.
    QVERIFY(terminal.download().isValue());
    QCOMPARE(DownloadDigests::of(terminal.stored(key)), downloaded);
}

void TestLargeDownload::aRemovedListIsWrittenAgain()
{
    LargeBackOffice office(m_seed);
    Terminal terminal(office.sim, office.salt);
    QVERIFY(terminal.download().isValue());
    terminal.remove(StoreKeys::articles);
    QVERIFY(terminal.stored(StoreKeys::articles).isNull());
    QVERIFY(terminal.download().isValue());
    const auto articles = storedEntities<ArticleModel>(terminal.stored(StoreKeys::articles));
    QVERIFY(articles);
    QCOMPARE(articles->size(), kCatalogue);
}

void TestLargeDownload::aListThatCannotBeReadIsWrittenAgain()
{
    // A catalogue large enough for the box to build it only when read.
    constexpr int kLargeCatalogue = 2000;
    LargeBackOffice office(grownSeed(kLargeCatalogue));
    Terminal terminal(office.sim, office.salt);
    QVERIFY(terminal.download().isValue());
    terminal.reopen();
    QVERIFY(!terminal.isBuilt(StoreKeys::articles));

    // The catalogue's bytes change on the disk after the opening proved
    // them: its first read finds the checksum broken.
    QFile file(terminal.file());
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 frame = lastFrameOf(file.readAll(), StoreKeys::articles);
    QVERIFY(frame >= 0);
    QVERIFY(file.seek(frame + 100000));
    QVERIFY(file.write("!!!!") == 4);
    file.close();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"articles\", which cannot be built: ")));
    QVERIFY(terminal.stored(StoreKeys::articles).isNull());
    // The same data served again is not taken as already stored.
    QVERIFY(terminal.download().isValue());
    const auto articles = storedEntities<ArticleModel>(terminal.stored(StoreKeys::articles));
    QVERIFY(articles);
    QCOMPARE(articles->size(), kLargeCatalogue);
}

void TestLargeDownload::aFailedDownloadLeavesNoStaleDigest_data()
{
    QTest::addColumn<double>("share"); // of the bytes a full second download appends
    QTest::addColumn<int>("shortOf"); // bytes less than that share
    QTest::newRow("nothing fits") << 0.0 << 0;
    QTest::newRow("a quarter") << 0.25 << 0;
    QTest::newRow("half") << 0.5 << 0;
    QTest::newRow("three quarters") << 0.75 << 0;
    QTest::newRow("all but the last writes") << 1.0 << 400;
    QTest::newRow("all but the last byte") << 1.0 << 1;
}

void TestLargeDownload::aFailedDownloadLeavesNoStaleDigest()
{
    QFETCH(double, share);
    QFETCH(int, shortOf);
    // The appended bytes are measured on the file's size: no compaction may
    // run in between.
    constexpr qsizetype kBallast = 16 * 1024 * 1024;

    LargeBackOffice office(m_seed);
    QJsonObject changed = m_seed;
    for (qint64 id : {70, 300, 499})
        changed = withChange(changed, "articles", id, "price", QJsonValue("1.25"));
    changed = withChange(changed, "categories", 2, "name", QJsonValue("Tacos y más"));
    changed = withChange(changed, "paymentMethods", 3, "name", QJsonValue("SPEI"));

    // How many bytes the second download appends when nothing fails.
    Terminal measure(office.sim, office.salt);
    measure.addBallast(kBallast);
    QVERIFY(measure.download().isValue());
    const qint64 before = measure.fileSize();
    office.sim.simulator().loadSeed(changed);
    QVERIFY(measure.download().isValue());
    const qint64 appended = measure.fileSize() - before;
    QVERIFY(appended > 1000);

    office.sim.simulator().loadSeed(m_seed);
    Terminal terminal(office.sim, office.salt);
    terminal.addBallast(kBallast);
    QVERIFY(terminal.download().isValue());
    QCOMPARE(terminal.fileSize(), before);
    office.sim.simulator().loadSeed(changed);
    {
        FileSizeLimit limit(before + qint64(share * double(appended)) - shortOf);
        QVERIFY(terminal.download().isFailure());
    }
    terminal.reopen();

    // Every digest left belongs to the value stored under its key...
    const DownloadDigests::Map digests = DownloadDigests::fromValue(terminal.stored(DownloadDigests::kKey));
    for (auto it = digests.cbegin(); it != digests.cend(); ++it)
        QVERIFY2(DownloadDigests::of(terminal.stored(it.key())) == it.value(), qPrintable(it.key()));
    // ...so the next download writes whatever is not there yet.
    QVERIFY(terminal.download().isValue());
    compareStores(terminal, measure);
}

void TestLargeDownload::theResultAfterThePageIsGoneTouchesNothing()
{
    LargeBackOffice office(m_seed);
    TempHome home;
    BoxAdapters adapters;
    registerTypedRecords(adapters);
    auto store = std::make_shared<LocalStore>(home.path(), adapters);
    runTask(store->saveLocal(StoreKeys::appPrefs, storedValue<AppPrefsModel>(terminalChoice())));
    ServiceRegistry registry;
    registerPinAndSyncModule(registry);
    office.sim.registerInto(registry);
    registry.registerLazySingleton<LocalStore>([store](ServiceRegistry&) { return store; });

    // Every worker of the pool waits, so no answer is decoded until the
    // page and its controller are gone.
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore release;
    const int workers = pool->maxThreadCount();
    for (int i = 0; i < workers; ++i)
        pool->start([&release] { release.acquire(); });

    auto* page = new GetDataPage(registry.get<SyncController>(), kRestaurant, kTpv);
    QPointer<SyncController> controller(page->controller());
    QCOMPARE(controller->state().status, BlocDataStatus::loading);
    QTRY_VERIFY(!office.sim.simulator().requestsTo("POST", "/articles/search").isEmpty());
    delete page;
    QVERIFY(!controller);
    // Made right after, it likely takes the place the old one freed: a
    // result that reached the old controller would show here.
    const std::shared_ptr<SyncController> next = registry.get<SyncController>();
    QSignalSpy published(next.get(), &ControllerBase::stateChanged);

    release.release(workers);
    // The download goes on without them and ends in the store.
    QTRY_VERIFY_WITH_TIMEOUT(!runTask(store->loadLocal(DownloadDigests::kKey)).isNull(), 20000);
    const auto articles = storedEntities<ArticleModel>(runTask(store->loadLocal(StoreKeys::articles)));
    QVERIFY(articles);
    QCOMPARE(articles->size(), kCatalogue);
    QCOMPARE(published.count(), 0);
    QCOMPARE(next->state(), SyncState{});
}

QTEST_MAIN(TestLargeDownload)
#include "test_large_download.moc"
