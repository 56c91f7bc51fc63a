/*
 * Checks a catalogue grown from the demo seed to thousands of articles, and how the data store
 * behaves once its rows change. Growth has to be repeatable, keep the demo's rows in front and
 * leave the other compared tables alone. One test loads the grown seed into a running simulator
 * and parses the article search's answer with the Article model. The last two change or remove
 * rows in the store and read them again, so that an outdated lookup or answer would show.
 */
#include "catalogue_generator.h"
#include "model/catalog/article.h"
#include "model/errors/pos_exception.h"
#include "support/run_task.h"
#include "support/simulator_fixture.h"

#include <QJsonArray>
#include <QSet>
#include <QtTest>

namespace {

constexpr int kArticles = 3000;

QJsonObject demoSeed()
{
    return *BackOfficeSimulator::readSeed(BackOfficeSimulator::defaultSeedPath());
}

QJsonArray searchArticles(SimulatorFixture& fixture, const QString& search)
{
    // An empty search text returns the whole catalogue, which the tests below rely on.
    return runTask(fixture.api()->post("/articles/search", {{"search", search}, {"restaurantId", 1}})).dataArray();
}

} // namespace

class TestGeneratedCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSameSeedGrowsTheSameWay();
    void theGrownCatalogueReadsBack();
    void theDemoKeepsItsOwnRows();
    void changedRowsReachTheArticleSearch_data();
    void changedRowsReachTheArticleSearch();
    void removalsKeepLaterRowsFound();
};

void TestGeneratedCatalogue::theSameSeedGrowsTheSameWay()
{
    const QJsonObject first = CatalogueGenerator(demoSeed()).grown(kArticles);
    // The second generator starts from its own demoSeed() call, so equality shows that the result
    // depends on the seed and the size, not on state left by the first.
    QCOMPARE(CatalogueGenerator(demoSeed()).grown(kArticles), first);
    // The argument of grown() is the final number of articles, demo rows included, not the number
    // added.
    QCOMPARE(first.value("articles").toArray().size(), kArticles);
    QCOMPARE(first.value("categories").toArray().size(), CatalogueGenerator::kCategories);
    QCOMPARE(first.value("modifiers").toArray().size(), CatalogueGenerator::kModifierGroups);
}

void TestGeneratedCatalogue::theGrownCatalogueReadsBack()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    // The seed is loaded after signing in, so the search below also depends on the token staying
    // valid across the load.
    fixture.simulator().loadSeed(CatalogueGenerator(demoSeed()).grown(kArticles));

    const QJsonArray list = searchArticles(fixture, "");
    QCOMPARE(list.size(), kArticles);
    QSet<qint64> ids, categories;
    int weighed = 0, freePrice = 0, withVariants = 0, withModifiers = 0;
    for (const QJsonValue& element : list) {
        Article article;
        try {
            // A row that does not parse throws; caught here, its message becomes the text of the
            // test failure.
            article = Article::fromJson(element.toObject(), 1);
        } catch (const PosException& e) {
            QFAIL(qPrintable(e.message()));
        }
        ids.insert(article.id);
        // Every reference names a row of the seed, written out whole.
        QVERIFY(!article.category.name.isEmpty());
        categories.insert(article.category.id);
        // An article without groups passes this loop untouched; the count of articles with
        // modifiers below makes sure the loop had work to do.
        for (const Modifier& modifier : article.articleModifiers)
            QVERIFY(!modifier.name.isEmpty() && !modifier.options.isEmpty());
        weighed += article.saleFor == "WEIGHT";
        freePrice += article.hasVariablePrice;
        withVariants += article.hasVariant;
        withModifiers += article.hasModifiers;
    }
    // A set drops duplicates, so full size means that the ids are unique. Likewise, the next line
    // shows that each category has at least one article.
    QCOMPARE(ids.size(), kArticles);
    QCOMPARE(categories.size(), CatalogueGenerator::kCategories);
    // About 15% with variants and 25% with modifier groups; a few weighed
    // and a few at a price entered at the till.
    QVERIFY2(withVariants > kArticles * 10 / 100 && withVariants < kArticles * 20 / 100,
             qPrintable(QString::number(withVariants)));
    // Both limits are strict. Of 3000 articles, 601 to 899 pass here, and 301 to 599 pass for
    // variants above.
    QVERIFY2(withModifiers > kArticles * 20 / 100 && withModifiers < kArticles * 30 / 100,
             qPrintable(QString::number(withModifiers)));
    // For 3000 articles this asks for at least 31 weighed ones, and the next line for at least 16
    // with a variable price.
    QVERIFY(weighed > kArticles / 100);
    QVERIFY(freePrice > kArticles / 200);
}

void TestGeneratedCatalogue::theDemoKeepsItsOwnRows()
{
    const QJsonObject demo = demoSeed();
    const QJsonObject grown = CatalogueGenerator(demo).grown(kArticles);
    for (const char* table : {"articles", "categories", "modifiers"}) {
        const QJsonArray own = demo.value(table).toArray();
        const QJsonArray rows = grown.value(table).toArray();
        // Rows are compared by position, so new ones may only follow the demo's. A missing row
        // reads as undefined and fails too.
        for (qsizetype i = 0; i < own.size(); ++i)
            QCOMPARE(rows.at(i), own.at(i));
    }
    for (const char* table : {"employees", "tickets", "tpvs", "printingGroups"})
        QCOMPARE(grown.value(table), demo.value(table));
    // A size the demo already reaches leaves it as it is.
    QCOMPARE(CatalogueGenerator(demo).grown(10).value("articles"), demo.value("articles"));
}

void TestGeneratedCatalogue::changedRowsReachTheArticleSearch_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("path"); // where the article's answer shows the name
    // Article 1 is in category 1; article 2 offers modifier group 3.
    QTest::newRow("article") << "articles" << qint64(1) << "Guacamole grande" << "name";
    QTest::newRow("category") << "categories" << qint64(1) << "Botanas" << "category";
    QTest::newRow("modifier group") << "modifiers" << qint64(3) << "Agregados" << "modifier";
}

void TestGeneratedCatalogue::changedRowsReachTheArticleSearch()
{
    QFETCH(QString, table);
    QFETCH(qint64, id);
    QFETCH(QString, newName);
    QFETCH(QString, path);

    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    // Each call searches again and returns the name found at the row's path. An empty string means
    // that the article was not in the answer, which fails the final comparison because no new name
    // is empty.
    const auto shown = [&](qint64 articleId) {
        for (const QJsonValue& element : searchArticles(fixture, "")) {
            const QJsonObject article = element.toObject();
            if (article.value("id").toInteger() != articleId)
                continue;
            if (path == "name")
                return article.value("name").toString();
            if (path == "category")
                return article.value("category").toObject().value("name").toString();
            // Only the first group is read, so group 3 has to come first in article 2 for the
            // modifier row to work.
            return article.value("articleModifiers").toArray().first().toObject().value("modifier").toObject()
                .value("name").toString();
        }
        return QString();
    };
    const qint64 articleId = table == "modifiers" ? 2 : 1;
    // This search also makes the simulator answer once with the old name, so anything it kept from
    // that answer would show up after the update.
    QVERIFY(shown(articleId) != newName);
    QVERIFY(fixture.simulator().data().update(table, id, {{"name", newName}}));
    QCOMPARE(shown(articleId), newName);
}

void TestGeneratedCatalogue::removalsKeepLaterRowsFound()
{
    BackOfficeData data;
    data.load(CatalogueGenerator(demoSeed()).grown(200));
    const QJsonArray rows = data.rows("articles");
    const qint64 first = rows.first().toObject().value("id").toInteger();
    const qint64 last = rows.last().toObject().value("id").toInteger();
    // Removing the first row moves the later ones forward by one place, so finding the last row by
    // id fails if positions are not brought up to date. rows is a copy taken before the removal.
    QVERIFY(data.remove("articles", first));
    QVERIFY(!data.find("articles", first));
    QCOMPARE(data.find("articles", last)->value("id").toInteger(), last);
    // The new row is given without an id; insert() returns it with the one it was assigned.
    const QJsonObject added = data.insert("articles", {{"name", "Nuevo"}});
    QCOMPARE(data.find("articles", added.value("id").toInteger())->value("name").toString(), QString("Nuevo"));
    QVERIFY(data.update("articles", last, {{"name", "Cambiado"}}));
    QCOMPARE(data.find("articles", last)->value("name").toString(), QString("Cambiado"));
}

QTEST_GUILESS_MAIN(TestGeneratedCatalogue)
#include "test_generated_catalogue.moc"
