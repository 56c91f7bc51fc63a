/*
 * Exercises the data side of the sale screen without widgets: a controller loads categories,
 * articles, delivery methods and open tickets, and the tests read what it publishes in its
 * SaleDataState. Each test builds its own SaleFixture, writes what it needs under the store's
 * keys, awaits a load through runTask and only then compares. What is stored must be in place
 * before the load that is to read it. Categories, articles and delivery methods come from the
 * local store, while tickets are fetched from the simulator and written to the store on the way.
 * The last tests add an order controller and a follower that keeps the order's type in step with
 * the delivery methods.
 */
#include "support/entity_to_string.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"

#include "core/local_store/store_keys.h"
#include "features/sales/data/sale_local_data_source_impl.h"
#include "features/sales/data/sale_remote_data_source_impl.h"
#include "features/sales/data/sale_repository_impl.h"
#include "features/sales/presentation/order_type_follower.h"
#include "model/records/typed_records.h"

#include <QCoro/QCoroFuture>
#include <QJsonArray>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>

// The macro specialises a template of Qt's, so it has to stand at global scope, outside the
// unnamed namespace below. DeliveryMethod then travels inside a QList as a column of a test table.
Q_DECLARE_METATYPE(BlocDataStatus)
Q_DECLARE_METATYPE(DeliveryMethod)

namespace {

// Only the id, the name and the category's id vary, since sorting, searching and filtering are
// what the tests tell apart. The colour, the price and the category's name are the same for each
// article made here.
Article article(qint64 id, const QString& name, qint64 categoryId)
{
    Article a;
    a.id = id;
    a.name = name;
    a.color = QStringLiteral("#FFB300");
    a.price = 10;
    a.category = Category{categoryId, QStringLiteral("Categoría"), QString()};
    return a;
}

// Comparing names instead of whole articles checks the order and the duplicates too, and prints a
// readable list when a comparison fails.
QStringList names(const QList<Article>& articles)
{
    QStringList list;
    for (const Article& a : articles)
        list.append(a.name);
    return list;
}

// Returns only once the write has ended, so a load started on the next line already finds the
// list.
void storeArticles(SaleFixture& f, const QList<Article>& articles)
{
    runTask(f.store->saveLocal(StoreKeys::articles, storedList<ArticleModel>(articles)));
}

// An empty list still counts as stored. That differs from a key that is absent, which makes
// loadCategories end in failure.
void storeMethods(SaleFixture& f, const QList<DeliveryMethod>& methods)
{
    runTask(f.store->saveLocal(StoreKeys::deliveryMethods, storedList<DeliveryMethodModel>(methods)));
}

// A value that is absent or cannot be read comes out as an empty list here. Where a test must tell
// "stored empty" from "nothing stored", it has to look at loadLocal itself, as
// openTicketsReloadIntoTheStore does.
QList<Ticket> storedTickets(SaleFixture& f)
{
    return storedEntities<TicketModel>(runTask(f.store->loadLocal(StoreKeys::tickets))).value_or(QList<Ticket>{});
}

QStringList ticketNames(const QList<Ticket>& tickets)
{
    QStringList list;
    for (const Ticket& t : tickets)
        list.append(t.name);
    return list;
}

// Holds every category read until released.
class HeldCategoryReads : public SaleRepositoryImpl {
public:
    using SaleRepositoryImpl::SaleRepositoryImpl;

    // The wait comes before the base class's call, so the store is not even read until release().
    // Each call waits on the same promise; once that is finished, later calls no longer wait.
    QCoro::Task<Result<QList<Article>>> getArticlesByCategory(qint64 categoryId) override
    {
        co_await m_released.future();
        co_return co_await SaleRepositoryImpl::getArticlesByCategory(categoryId);
    }
    // Has to be called before a held task is awaited to its end, or the wait would not finish.
    void release() { m_released.finish(); }

private:
    // Carries no value: that it has finished is the whole message.
    QPromise<void> m_released;
};

// The flag at the end marks the default method, so "Comer aquí" is what an order falls back to.
// The three equal the methods of the fixture's catalogue, which categoriesComeAfterAllArticles
// compares in full.
const DeliveryMethod kHere{1, QStringLiteral("Comer aquí"), true};
const DeliveryMethod kTakeAway{2, QStringLiteral("Para llevar"), false};
const DeliveryMethod kDelivery{3, QStringLiteral("A domicilio"), false};

} // namespace

// The sale screen's data: the catalogue from the real store, the open
// tickets from the simulator into the store, and the order type that
// follows the delivery methods.
class TestSaleData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<BlocDataStatus>(); }

    // One load fills two lists, the categories and the delivery methods, under the single
    // categoriesStatus.
    void categoriesComeAfterAllArticles()
    {
        SaleFixture f;
        f.storeCatalogue();
        auto data = f.saleDataController();
        runTask(data->loadCategories());
        const SaleDataState& s = data->state();
        QCOMPARE(s.categoriesStatus, BlocDataStatus::success);
        // Ten categories from the fixture's catalogue and, in front of them, the entry that stands
        // for all articles.
        QCOMPARE(s.categories.size(), 11);
        QCOMPARE(s.categories.first(), SaleDataState::allCategories());
        QCOMPARE(s.categories.first().name, QStringLiteral("Todos"));
        QCOMPARE(s.deliveryMethods, (QList<DeliveryMethod>{kHere, kTakeAway, kDelivery}));
    }

    void noStoredCategoriesLeaveAllArticlesAlone()
    {
        SaleFixture f;
        runTask(f.store->saveLocal(StoreKeys::categories, storedList<CategoryModel>({})));
        // The same load reads the delivery methods, so they need a stored list as well, even an
        // empty one; a missing key would end it in failure.
        storeMethods(f, {});
        auto data = f.saleDataController();
        runTask(data->loadCategories());
        QCOMPARE(data->state().categoriesStatus, BlocDataStatus::success);
        QCOMPARE(data->state().categories, QList<Category>{SaleDataState::allCategories()});
    }

    void aFailedReadKeepsTheLists_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("categories gone") << StoreKeys::categories;
        QTest::newRow("delivery methods gone") << StoreKeys::deliveryMethods;
    }

    // Taking away either key fails the load as a whole. Both lists must then stay as they were,
    // the one whose key is still there included, so the screen never shows half of a new download.
    void aFailedReadKeepsTheLists()
    {
        QFETCH(QString, key);
        SaleFixture f;
        f.storeCatalogue();
        auto data = f.saleDataController();
        runTask(data->loadCategories());
        // A copy, not a reference: the loads that follow change the controller's state.
        const SaleDataState before = data->state();
        runTask(f.store->deleteLocal(key));
        runTask(data->loadCategories());
        QCOMPARE(data->state().categoriesStatus, BlocDataStatus::failure);
        QCOMPARE(data->state().message, QStringLiteral("No hay datos descargados para \"%1\"").arg(key));
        QCOMPARE(data->state().categories, before.categories);
        QCOMPARE(data->state().deliveryMethods, before.deliveryMethods);

        // A later success leaves the message of the failure.
        storeMethods(f, {kHere});
        runTask(f.store->saveLocal(StoreKeys::categories, storedList<CategoryModel>({})));
        runTask(data->loadCategories());
        QCOMPARE(data->state().categoriesStatus, BlocDataStatus::success);
        QCOMPARE(data->state().message, QStringLiteral("No hay datos descargados para \"%1\"").arg(key));
    }

    // The rows pin down the order: case is ignored, characters compare by their code units without
    // regard to language, and equal names keep their stored order.
    void articlesInNameOrder_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("case aside") << QStringList{"banana", "Apple", "cherry"} << QStringList{"Apple", "banana", "cherry"};
        // With case aside these read "tacos al pastor", "taco" and "tacos". Each shorter name
        // begins the next longer one and goes first; an order that minds case would put "tacos"
        // last.
        QTest::newRow("a prefix first") << QStringList{"Tacos al pastor", "Taco", "tacos"}
                                        << QStringList{"Taco", "tacos", "Tacos al pastor"};
        // In lower case the first letters are z (U+007A), é (U+00E9) and ñ (U+00F1), which gives
        // this order. A Spanish dictionary order would put "Zanahoria" last.
        QTest::newRow("code unit by code unit") << QStringList{"ñame", "Zanahoria", "Élote"}
                                                << QStringList{"Zanahoria", "Élote", "ñame"};
        QTest::newRow("equal names in stored order") << QStringList{"taco", "Agua", "Taco", "TACO"}
                                                     << QStringList{"Agua", "taco", "Taco", "TACO"};
        // More than a small sort's threshold, so an unstable sort shows.
        QStringList spellings;
        for (int i = 0; i < 18; ++i)
            spellings.append(QStringList{"taco", "Taco", "TACO"}.at(i % 3));
        QStringList stored = spellings;
        // Makes nineteen names, with "Agua" in the middle: the sort has to carry it past nine
        // equal names without disturbing them.
        stored.insert(9, QStringLiteral("Agua"));
        QTest::newRow("many equal names in stored order") << stored << (QStringList{"Agua"} + spellings);
    }

    void articlesInNameOrder()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        SaleFixture f;
        QList<Article> articles;
        // The ids run from 1 in stored order, so articles with equal names are still different
        // articles.
        for (const QString& name : stored)
            articles.append(article(articles.size() + 1, name, 1));
        storeArticles(f, articles);
        auto data = f.saleDataController();
        runTask(data->loadArticles());
        QCOMPARE(data->state().articlesStatus, BlocDataStatus::success);
        QCOMPARE(names(data->state().articles), shown);
        QCOMPARE(names(data->state().allArticles), shown);
    }

    // Id 0 stands for all articles. A category that no article belongs to is a success with an
    // empty list, not a failure.
    void articlesByCategory_data()
    {
        QTest::addColumn<qint64>("categoryId");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all") << qint64(0) << QStringList{"Agua", "Barbacoa", "Carnitas"};
        QTest::newRow("one category") << qint64(9) << QStringList{"Barbacoa", "Carnitas"};
        QTest::newRow("a category without articles") << qint64(4) << QStringList{};
    }

    void articlesByCategory()
    {
        QFETCH(qint64, categoryId);
        QFETCH(QStringList, shown);
        SaleFixture f;
        // Stored out of name order, so the expected lists also show that the filtered articles are
        // sorted.
        storeArticles(f, {article(1, "Carnitas", 9), article(2, "Agua", 5), article(3, "Barbacoa", 9)});
        auto data = f.saleDataController();
        runTask(data->loadArticlesByCategory(categoryId));
        QCOMPARE(data->state().articlesStatus, BlocDataStatus::success);
        QCOMPARE(names(data->state().articles), shown);
    }

    // Two loads overlap, and the one asked for first ends last. Its result must be dropped, or the
    // screen would show category 9 after the user had gone back to the whole list.
    void theNewestOfOverlappingLoadsPublishes()
    {
        SaleFixture f;
        storeArticles(f, {article(1, "Carnitas", 9), article(2, "Agua", 5), article(3, "Barbacoa", 9)});
        // The controller is put together by hand here so that its catalogue reads go through the
        // holding repository. Only the reads by category wait; the whole list comes straight from
        // the store.
        auto held = std::make_shared<HeldCategoryReads>(std::make_shared<SaleRemoteDataSourceImpl>(f.sim.api()),
                                                        std::make_shared<SaleLocalDataSourceImpl>(f.store));
        SaleDataController data{GetCategories(held), GetArticles(held), GetArticlesByCategory(held),
                                GetDeliveryMethods(held), GetOpenTickets(f.ticketsRepository)};
        // The category's load ends after the whole list asked for later.
        QCoro::Task<void> older = data.loadArticlesByCategory(9);
        // A QCoro task starts running when it is created, so the older load is already waiting on
        // the promise while this one runs to its end.
        runTask(data.loadArticles());
        held->release();
        // Runs the superseded load to its end. If it still published, the list would shrink to
        // "Barbacoa" and "Carnitas".
        runTask(std::move(older));
        QCOMPARE(data.state().articlesStatus, BlocDataStatus::success);
        QCOMPARE(names(data.state().articles), (QStringList{"Agua", "Barbacoa", "Carnitas"}));
        QCOMPARE(names(data.state().catalogue), (QStringList{"Agua", "Barbacoa", "Carnitas"}));
    }

    // Nothing was ever saved under the articles' key, which is a failure for the whole list and
    // for a category alike, with the key named in the message.
    void articlesNeverDownloaded()
    {
        SaleFixture f;
        auto data = f.saleDataController();
        runTask(data->loadArticles());
        QCOMPARE(data->state().articlesStatus, BlocDataStatus::failure);
        runTask(data->loadArticlesByCategory(2));
        QCOMPARE(data->state().articlesStatus, BlocDataStatus::failure);
        QCOMPARE(data->state().message, QStringLiteral("No hay datos descargados para \"articles\""));
    }

    // Each search starts again from the loaded articles, not from the previous result: after
    // "chica " has found nothing, an empty text brings back all three.
    void searchNarrowsAndToggleRestores()
    {
        SaleFixture f;
        storeArticles(f, {article(1, "Pizza grande", 1), article(2, "Refresco", 5), article(3, "Pizza chica", 1)});
        auto data = f.saleDataController();
        runTask(data->loadArticles());
        data->searchArticles(QStringLiteral("PIZ"));
        QCOMPARE(names(data->state().articles), (QStringList{"Pizza chica", "Pizza grande"}));
        // Matches across the blank in "Pizza grande"; "Pizza chica" has "a c" there instead.
        data->searchArticles(QStringLiteral("a g"));
        QCOMPARE(names(data->state().articles), QStringList{"Pizza grande"});
        // The text is taken as typed, blanks included.
        data->searchArticles(QStringLiteral("chica "));
        QVERIFY(data->state().articles.isEmpty());
        data->searchArticles(QString());
        QCOMPARE(data->state().articles.size(), 3);
        data->searchArticles(QStringLiteral("refr"));
        // Opening the search drops the filter left by "refr", so it begins with the full list.
        data->toggleSearch();
        QVERIFY(data->state().searchOpen);
        QCOMPARE(data->state().articles, data->state().allArticles);
        data->toggleTileStyle();
        QVERIFY(data->state().tileStyle);
    }

    void openTicketsReloadIntoTheStore()
    {
        SaleFixture f;
        auto data = f.saleDataController();
        QList<BlocDataStatus> seen;
        // Each state change adds an entry, so exactly two entries also mean that the tickets
        // arrive in the same change as the success, not in one of their own.
        connect(data.get(), &ControllerBase::stateChanged, this, [&] { seen.append(data->state().openTicketsStatus); });
        runTask(data->loadOpenTickets(SaleFixture::kRestaurant));
        QCOMPARE(seen, (QList<BlocDataStatus>{BlocDataStatus::loading, BlocDataStatus::success}));
        QCOMPARE(ticketNames(data->state().openTickets), (QStringList{"Mesa 4", "Sr. Gómez"}));
        QCOMPARE(storedTickets(f), data->state().openTickets);

        // A ticket cancelled in between leaves; a new one comes: the list is replaced whole.
        QVERIFY(runTask(f.sim.api()->put("/tickets/1/cancel")).isSuccess());
        // A ticket without items is enough, as only the names are compared. Being the newest, it
        // comes last in the list.
        const QJsonObject body{{"employeeId", 2},          {"restaurantId", 1},
                              {"name", "Barra 1"},        {"paymentMethod", "Efectivo"},
                              {"deliveryMethod", "Comer aquí"}, {"comments", ""},
                              {"orderType", "Comer aquí"},      {"items", QJsonArray()}};
        QVERIFY(runTask(f.sim.api()->post("/tickets", body)).isSuccess());
        runTask(data->loadOpenTickets(SaleFixture::kRestaurant));
        QCOMPARE(ticketNames(data->state().openTickets), (QStringList{"Sr. Gómez", "Barra 1"}));
        QCOMPARE(storedTickets(f), data->state().openTickets);

        // Another restaurant has none: an empty list is stored, not nothing.
        runTask(data->loadOpenTickets(2));
        QVERIFY(data->state().openTickets.isEmpty());
        QVERIFY(!runTask(f.store->loadLocal(StoreKeys::tickets)).isNull());
        QVERIFY(storedTickets(f).isEmpty());
    }

    void aFailedReloadKeepsTheTickets()
    {
        SaleFixture f;
        auto data = f.saleDataController();
        runTask(data->loadOpenTickets(SaleFixture::kRestaurant));
        const QList<Ticket> before = data->state().openTickets;
        // The text under "error" in the refusal's body is what the state hands on as its message.
        f.sim.simulator().setFault("GET", "/tickets/open", SimFault::answer(400, {{"error", "Restaurante inactivo"}}));
        runTask(data->loadOpenTickets(SaleFixture::kRestaurant));
        QCOMPARE(data->state().openTicketsStatus, BlocDataStatus::failure);
        QCOMPARE(data->state().message, QStringLiteral("Restaurante inactivo"));
        QCOMPARE(data->state().openTickets, before);
        QCOMPARE(storedTickets(f), before);
    }

    void reloadAllRunsOneLoadAfterTheOther()
    {
        SaleFixture f;
        f.storeCatalogue();
        auto data = f.saleDataController();
        QStringList loading;
        SaleDataState last = data->state();
        // The signal tells that something changed, not what. Comparing with the state last seen
        // logs a status only when it moved; without that, each signal would log all three.
        connect(data.get(), &ControllerBase::stateChanged, this, [&] {
            const SaleDataState& s = data->state();
            if (s.categoriesStatus != last.categoriesStatus)
                loading.append(QStringLiteral("categories:%1").arg(int(s.categoriesStatus)));
            if (s.articlesStatus != last.articlesStatus)
                loading.append(QStringLiteral("articles:%1").arg(int(s.articlesStatus)));
            if (s.openTicketsStatus != last.openTicketsStatus)
                loading.append(QStringLiteral("tickets:%1").arg(int(s.openTicketsStatus)));
            last = s;
        });
        runTask(data->reloadAll(SaleFixture::kRestaurant));
        const int l = int(BlocDataStatus::loading), ok = int(BlocDataStatus::success);
        // Each load must have reported success before the next one reports loading, so the six
        // entries have just one valid order.
        QCOMPARE(loading, (QStringList{QStringLiteral("categories:%1").arg(l), QStringLiteral("categories:%1").arg(ok),
                                       QStringLiteral("articles:%1").arg(l), QStringLiteral("articles:%1").arg(ok),
                                       QStringLiteral("tickets:%1").arg(l), QStringLiteral("tickets:%1").arg(ok)}));
        QCOMPARE(data->state().allArticles.size(), f.seedArticles().size());
        QCOMPARE(data->state().openTickets.size(), 2);
    }

    void orderTypeAfter_data()
    {
        QTest::addColumn<QList<DeliveryMethod>>("methods");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next"); // "-": keep
        // "Para llevar" comes first on purpose: the default has to be found by its flag, not by
        // its place in the list.
        const QList<DeliveryMethod> all{kTakeAway, kHere, kDelivery};
        QTest::newRow("none chosen: the default") << all << "" << "Comer aquí";
        QTest::newRow("a chosen method stays") << all << "Para llevar" << "-";
        QTest::newRow("the default stays") << all << "Comer aquí" << "-";
        QTest::newRow("a method gone: the default") << QList<DeliveryMethod>{kHere, kDelivery} << "Para llevar"
                                                    << "Comer aquí";
        // The chosen method has gone and there is nothing to fall back on, so the type is emptied.
        // In the row below it is empty already, and nothing needs to change.
        QTest::newRow("gone, no default: none") << QList<DeliveryMethod>{kDelivery}
                                                << "Para llevar" << "";
        QTest::newRow("none chosen, no default: none") << QList<DeliveryMethod>{kDelivery} << "" << "-";
    }

    void orderTypeAfter()
    {
        QFETCH(QList<DeliveryMethod>, methods);
        QFETCH(QString, current);
        QFETCH(QString, next);
        SaleDataState data;
        data.deliveryMethods = methods;
        QCOMPARE(OrderTypeFollower::orderTypeAfter(data, current), std::nullopt); // not loaded yet
        data.categoriesStatus = BlocDataStatus::success;
        // No value and an empty text are different answers: the first leaves the order alone, the
        // second clears its type.
        const std::optional<QString> expected = next == "-" ? std::nullopt : std::optional(next);
        QCOMPARE(OrderTypeFollower::orderTypeAfter(data, current), expected);
    }

    void theChosenOrderTypeSurvivesAReload()
    {
        SaleFixture f;
        f.storeCatalogue();
        auto data = f.saleDataController();
        auto order = f.orderController();
        // Made before the first reload so that it sees the methods arrive. Being declared last it
        // is destroyed first, while the two controllers it was given still exist.
        OrderTypeFollower follower(*data, *order);
        runTask(data->reloadAll(SaleFixture::kRestaurant));
        QCOMPARE(order->state().orderTypeInput.value(), QStringLiteral("Comer aquí"));

        order->setOrderType(QStringLiteral("Para llevar"));
        order->addItem(orderLine(f.seedArticle(1)));
        runTask(order->saveNewTicket(SaleFixture::kRestaurant, SaleFixture::kEmployee));
        // Clearing the order after the save, and the reloads that follow, must all leave the type
        // the waiter chose. Only its disappearance from the stored methods brings the default
        // back.
        order->clearOrder();
        runTask(data->loadOpenTickets(SaleFixture::kRestaurant));
        runTask(data->reloadAll(SaleFixture::kRestaurant));
        QCOMPARE(order->state().orderTypeInput.value(), QStringLiteral("Para llevar"));

        // The back office dropped "Para llevar": the next download leaves the default.
        storeMethods(f, {kHere, kDelivery});
        runTask(data->reloadAll(SaleFixture::kRestaurant));
        QCOMPARE(order->state().orderTypeInput.value(), QStringLiteral("Comer aquí"));
    }
};

QTEST_MAIN(TestSaleData)
#include "test_sale_data.moc"
