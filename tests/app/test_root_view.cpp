#include "support/store_box.h"
#include "ui/frame/first_frame.h"
#include "core/local_store/local_store.h"
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"
#include "core/state/app_scope.h"
#include "app/register_dependencies.h"
#include "app/root_view.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/settings/presentation/configuration_controller.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/app_registry_fixture.h"
#include "support/large_store.h"
#include "core/local_store/store_keys.h"
#include "model/box/local_box.h"
#include "model/records/typed_records.h"

#include <QTest>

// The root view as start-up builds it, over the simulator and a private store.
class TestRootView : public QObject {
    Q_OBJECT


private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void buildingRegistersNothingUntilTheRootViewReadsTheSession()
    {
        AppRegistryFixture f;
        QVERIFY(!f.registry.isBuilt<LocalStore>());
        auto app = buildRootView(f.registry);
        // The session controller's first read built the store it needs.
        QVERIFY(f.registry.isBuilt<LocalStore>());
        AppScope* scope = appScopeOf(*app);
        QVERIFY(scope->isCreated<AuthController>());
        QVERIFY(scope->isCreated<ConfigurationController>());
        // Let the check end before the next case holds a frame of its own.
        QTRY_COMPARE(scope->read<AuthController>()->state().status, AuthenticationStatus::unauthenticated);
    }

    void firstFrameWaitsForTheSessionCheck()
    {
        AppRegistryFixture f;
        auto app = buildRootView(f.registry);
        app->show();
        QVERIFY(isFirstFrameHeld());
        QVERIFY(!app->updatesEnabled());
        // No stored session: the check ends unauthenticated, on "/login".
        auto auth = appScopeOf(*app)->read<AuthController>();
        QTRY_COMPARE(auth->state().status, AuthenticationStatus::unauthenticated);
        QVERIFY(!isFirstFrameHeld());
        QVERIFY(app->updatesEnabled());
        QCOMPARE(app->router()->location(), QStringLiteral("/login"));
    }

    // A large catalogue in the store is left encoded by the opening: the
    // session check reads its few small keys and the first screen shows
    // while the catalogue is still in the file, whole when first read.
    void firstFrameDoesNotWaitForTheCatalogue()
    {
        AppRegistryFixture f;
        const QList<Article> catalogue = LargeStore::catalogue();
        QVERIFY(LargeStore::write(f.home.path(), {{StoreKeys::articles, storedList<ArticleModel>(catalogue)}}));
        auto app = buildRootView(f.registry);
        app->show();
        auto auth = appScopeOf(*app)->read<AuthController>();
        QTRY_COMPARE(auth->state().status, AuthenticationStatus::unauthenticated);
        QVERIFY(!isFirstFrameHeld());
        QCOMPARE(app->router()->location(), QStringLiteral("/login"));
        LocalStore* store = f.registry.get<LocalStore>().get();
        QVERIFY(!storeBox(f.home.path())->isBuilt(StoreKeys::articles));

        const BoxValue stored = runTask(store->loadLocal(StoreKeys::articles));
        QCOMPARE(storedEntities<ArticleModel>(stored), std::optional(catalogue));
    }

    // Every location the terminal knows is registered with its page: a
    // route left out would send its visitors to "/" without a word.
    void everyRouteHasItsPage()
    {
        AppRegistryFixture f;
        auto app = buildRootView(f.registry);
        QCOMPARE(app->router()->routesWithoutPage(), QStringList());
        QTRY_COMPARE(appScopeOf(*app)->read<AuthController>()->state().status,
                     AuthenticationStatus::unauthenticated);
    }

    void colourSchemeFollowsTheSettings()
    {
        AppRegistryFixture f;
        auto app = buildRootView(f.registry);
        QVERIFY(app->isLightTheme());
        // The first screen is built once the event loop runs.
        QTRY_VERIFY(app->router()->currentPage());
        const QWidget* page = app->router()->currentPage();
        auto config = appScopeOf(*app)->read<ConfigurationController>();
        runTask(config->toggleTheme());
        QTRY_VERIFY(!app->isLightTheme());
        // The screen stack survives the change of scheme.
        QCOMPARE(app->router()->currentPage(), page);
    }
};

QTEST_MAIN(TestRootView)
#include "test_root_view.moc"
