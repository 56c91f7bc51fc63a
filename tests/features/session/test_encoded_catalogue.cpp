#include "support/store_box.h"
#include "support/article_search_answers.h"
#include "support/run_task.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"

#include "catalogue_generator.h"
#include "core/api/api_response.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/security/pin_digester.h"
#include "features/sales/data/sale_local_data_source_impl.h"
#include "features/session/sync/data/download_digests.h"
#include "features/session/sync/data/sync_local_data_source_impl.h"
#include "features/session/sync/data/sync_remote_data_source_impl.h"
#include "features/session/sync/data/sync_repository_impl.h"
#include "model/records/typed_records.h"
#include "platform/credentials/in_memory_credential_store.h"

#include <QtTest>

using namespace std::chrono_literals;

using ArticleSearchAnswers::searchAnswer;

namespace {

constexpr qint64 kRestaurant = 1;
constexpr qint64 kTpv = 1;

QByteArray stored(const QList<Article>& articles)
{
    return encodedTypedValue(storedList<ArticleModel>(articles));
}

} // namespace

class TestEncodedCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSaleScreenReadsWhatTheArticlesGave_data();
    void theSaleScreenReadsWhatTheArticlesGave();
};

void TestEncodedCatalogue::theSaleScreenReadsWhatTheArticlesGave_data()
{
    QTest::addColumn<int>("grownTo"); // 0: the demo seed as it is
    QTest::addColumn<bool>("encoded");
    QTest::newRow("demo seed") << 0 << true;
    QTest::newRow("grown catalogue, in parts") << 3000 << true;
    // A number with a three-digit exponent keeps the answer from simdjson:
    // the articles are read through the tree, then encoded.
    QTest::newRow("an answer the transcoder declines") << -1 << false;
}

// The download over the simulator stores the catalogue without building
// it; the sale screen then reads, now and after a restart, the very
// articles that building them from the answer gives, and the digest is
// that of their encoding: an unchanged catalogue is not written again.
void TestEncodedCatalogue::theSaleScreenReadsWhatTheArticlesGave()
{
    QFETCH(int, grownTo);
    QFETCH(bool, encoded);

    SimulatorFixture sim;
    QVERIFY(sim.isReady());
    sim.signIn();
    sim.api()->setTimeout(20s);
    const auto demo = BackOfficeSimulator::readSeed(BackOfficeSimulator::defaultSeedPath());
    QVERIFY(demo);
    QJsonObject seed = grownTo > 0 ? CatalogueGenerator(*demo).grown(grownTo) : *demo;
    if (grownTo < 0) {
        QJsonArray rows = seed.value("articles").toArray();
        QJsonObject first = rows.at(0).toObject();
        first.insert("quantity", 1e100);
        rows.replace(0, first);
        seed.insert("articles", rows);
    }
    sim.simulator().loadSeed(seed);
    const ApiResponse answer(200, "application/json", searchAnswer(sim.simulator()));
    const QList<Article> built = SyncRemoteDataSourceImpl::readArticles(answer, kRestaurant);
    QVERIFY(!built.isEmpty());
    QCOMPARE(ArticleList::fromAnswer(answer.body(), kRestaurant).has_value(), encoded);
    QCOMPARE(SyncRemoteDataSourceImpl::decodeArticles(answer, kRestaurant).encoded(), stored(built));

    TempHome home;
    BoxAdapters adapters;
    registerTypedRecords(adapters);
    auto credentials = std::make_shared<InMemoryCredentialStore>();
    {
        auto store = std::make_shared<LocalStore>(home.path(), adapters);
        auto local = std::make_shared<SyncLocalDataSourceImpl>(store, std::make_shared<PinDigester>(credentials));
        SyncRepositoryImpl repository(std::make_shared<SyncRemoteDataSourceImpl>(sim.api()), local);
        QVERIFY(runTask(repository.downloadTerminalData(kRestaurant, kTpv)).isValue());

        // Either way the catalogue is stored encoded and built when first read.
        QVERIFY(!storeBox(home.path())->isBuilt(StoreKeys::articles));
        const auto digests = DownloadDigests::fromValue(runTask(store->loadLocal(DownloadDigests::kKey)));
        QCOMPARE(digests.value(StoreKeys::articles), DownloadDigests::ofEncoded(stored(built)));
        SaleLocalDataSourceImpl sale(store);
        QCOMPARE(stored(runTask(sale.getArticles(0))), stored(built));
    }
    auto reopened = std::make_shared<LocalStore>(home.path(), adapters);
    SaleLocalDataSourceImpl sale(reopened);
    const QList<Article> read = runTask(sale.getArticles(0));
    QCOMPARE(read, built);
    QCOMPARE(stored(read), stored(built));
}

QTEST_MAIN(TestEncodedCatalogue)
#include "test_encoded_catalogue.moc"
