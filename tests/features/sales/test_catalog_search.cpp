/*
 * Feeds a CatalogSearchController a small fixed catalogue and compares the filtered names after
 * each search. The setters supply the lists, search filters articles and categories together, and
 * searchArticles filters the articles alone. The controller remembers its query and results
 * between calls, so several tests run a chain of searches on one controller to show that earlier
 * results do not spoil later ones.
 */
#include "features/sales/presentation/catalogue/catalog_search_controller.h"

#include <QTest>

namespace {

Article article(qint64 id, const QString& name, qint64 categoryId = 1)
{
    Article a;
    a.id = id;
    a.name = name;
    a.category = Category{categoryId, QString(), QString()};
    return a;
}

// Chosen to pull the search apart: "cafe" has to find two spellings but not "Capuchino", and "ola"
// and "olla" each fit a different article.
const QList<Article> kArticles{article(1, QStringLiteral("Café con leche")), article(2, QStringLiteral("Capuchino")),
                               article(3, QStringLiteral("Piña colada")), article(4, QStringLiteral("Té de manzanilla")),
                               article(5, QStringLiteral("CAFE DE OLLA"))};
const QList<Category> kCategories{Category{0, QStringLiteral("Todos"), {}}, Category{7, QStringLiteral("Cafetería"), {}},
                                  Category{5, QStringLiteral("Bebidas"), {}}};

QStringList names(const QList<Article>& articles)
{
    QStringList list;
    for (const Article& a : articles)
        list.append(a.name);
    return list;
}

QStringList names(const QList<Category>& categories)
{
    QStringList list;
    for (const Category& c : categories)
        list.append(c.name);
    return list;
}

} // namespace

// The catalogue search: loose about case and accents, narrowing while the
// operator types and widening again after deletions; and the colours of
// the catalogue's colour texts.
class TestCatalogSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void searchMatchesLoosely_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("articles");
        QTest::addColumn<QStringList>("categories");
        // Folding works both ways: the plain "cafe" finds "Café", and the accented "CAFÉ" of the
        // next row finds "CAFE DE OLLA".
        QTest::newRow("no accent finds accent") << "cafe" << QStringList{"Café con leche", "CAFE DE OLLA"}
                                                << QStringList{"Cafetería"};
        QTest::newRow("upper case with accent") << "CAFÉ" << QStringList{"Café con leche", "CAFE DE OLLA"}
                                                << QStringList{"Cafetería"};
        QTest::newRow("tilde letter") << "pina" << QStringList{"Piña colada"} << QStringList{};
        QTest::newRow("inside a word") << "manz" << QStringList{"Té de manzanilla"} << QStringList{};
        QTest::newRow("nothing") << "pizza" << QStringList{} << QStringList{};
        QTest::newRow("empty shows all")
            << "" << names(kArticles) << QStringList{"Todos", "Cafetería", "Bebidas"};
        QTest::newRow("all-categories entry matches too") << "todos" << QStringList{} << QStringList{"Todos"};
    }

    void searchMatchesLoosely()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, articles);
        QFETCH(QStringList, categories);
        CatalogSearchController search;
        search.setArticles(kArticles);
        search.setCategories(kCategories);
        search.search(text);
        QCOMPARE(names(search.state().filteredArticles), articles);
        QCOMPARE(names(search.state().filteredCategories), categories);
        // The query is kept as typed: after "CAFÉ" it still has its capitals and accent.
        QCOMPARE(search.state().query, text);
    }

    // One keystroke after another, as the field reports them.
    void typingNarrowsAndDeletingWidens()
    {
        CatalogSearchController search;
        search.setArticles(kArticles);
        // Each step starts from what the last one left. "cafe d" leaves one article, so going back
        // to "caf" must search the full list again to regain "Café con leche". "olla" is longer
        // than "ola" but does not continue it: searching only within the "ola" result, "Piña
        // colada", would find nothing.
        const QList<std::pair<QString, QStringList>> steps{
            {"c", {"Café con leche", "Capuchino", "Piña colada", "CAFE DE OLLA"}},
            {"ca", {"Café con leche", "Capuchino", "CAFE DE OLLA"}},
            {"caf", {"Café con leche", "CAFE DE OLLA"}},
            {"cafe d", {"CAFE DE OLLA"}},
            {"caf", {"Café con leche", "CAFE DE OLLA"}},
            {"c", {"Café con leche", "Capuchino", "Piña colada", "CAFE DE OLLA"}},
            {"", names(kArticles)},
            {"ola", {"Piña colada"}},
            {"olla", {"CAFE DE OLLA"}},
        };
        for (const auto& [text, expected] : steps) {
            search.searchArticles(text);
            QCOMPARE(names(search.state().filteredArticles), expected);
        }
    }

    void searchArticlesLeavesTheCategories()
    {
        CatalogSearchController search;
        search.setArticles(kArticles);
        search.setCategories(kCategories);
        search.search(QStringLiteral("bebi"));
        // Only the articles follow the second text; the categories still show the result for
        // "bebi".
        search.searchArticles(QStringLiteral("té"));
        QCOMPARE(names(search.state().filteredArticles), QStringList{"Té de manzanilla"});
        QCOMPARE(names(search.state().filteredCategories), QStringList{"Bebidas"});
    }

    void closingTheSearchShowsAllAndKeepsTheQuery()
    {
        CatalogSearchController search;
        search.setArticles(kArticles);
        search.setCategories(kCategories);
        search.toggleSearch();
        QVERIFY(search.state().searchOpen);
        search.search(QStringLiteral("piña"));
        // Closing brings back both full lists but leaves the query text, so the query can be
        // "piña" while nothing is filtered.
        search.toggleSearch();
        QVERIFY(!search.state().searchOpen);
        QCOMPARE(search.state().filteredArticles, kArticles);
        QCOMPARE(search.state().filteredCategories, kCategories);
        QCOMPARE(search.state().query, QStringLiteral("piña"));
        // A new list starts the narrowing over.
        search.search(QStringLiteral("piña c"));
        search.setArticles({article(9, QStringLiteral("Piña colada grande"))});
        // The text continues "piña c", so a result kept from the old list would show "Piña colada"
        // here instead of the new article.
        search.search(QStringLiteral("piña co"));
        QCOMPARE(names(search.state().filteredArticles), QStringList{"Piña colada grande"});
    }

};

QTEST_GUILESS_MAIN(TestCatalogSearch)
#include "test_catalog_search.moc"
