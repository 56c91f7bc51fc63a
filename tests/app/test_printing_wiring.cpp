#include "app/register_dependencies.h"
#include "app/root_view.h"
#include "core/local_store/local_store.h"
#include "core/printing/failed_prints.h"
#include "core/printing/print_requests.h"
#include "core/state/app_scope.h"
#include "features/printing/presentation/printing_controller.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "support/shared_records.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"
#include "ui/root/pos_app.h"

#include <QTest>

// How the root view and the registry hand the one printing controller to
// screens that do not know the printing feature.
class TestPrintingWiring : public QObject {
    Q_OBJECT

    struct Fixture {
        TempHome home;
        SimulatorFixture sim;
        ServiceRegistry registry;

        Fixture()
        {
            registerFeatureModules(registry);
            sim.registerInto(registry);
            registry.registerLazySingleton<LocalStore>(
                [folder = home.path()](ServiceRegistry&) { return std::make_shared<LocalStore>(folder); });
        }
    };

private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void everyScreenSharesTheOneController()
    {
        Fixture f;
        auto app = buildRootView(f.registry);
        AppScope* scope = appScopeOf(*app);
        QVERIFY(!scope->isCreated<PrintingController>());

        std::shared_ptr<PrintRequests> shared = scope->read<PrintRequests>();
        QCOMPARE(shared.get(), static_cast<PrintRequests*>(scope->read<PrintingController>().get()));
        QCOMPARE(scope->read<PrintRequests>().get(), shared.get());

        // Screens that take it from the registry (the shift and cash-flow
        // pages) get the very same one: their failed jobs are listed too.
        QCOMPARE(f.registry.get<PrintRequests>().get(), shared.get());

        // One board follows it.
        QCOMPARE(f.registry.get<FailedPrints>().get(), f.registry.get<FailedPrints>().get());
        QCOMPARE(f.registry.get<FailedPrints>()->count(), 0);
        QTRY_COMPARE(scope->read<AuthController>()->state().status, AuthenticationStatus::unauthenticated);
    }
};

QTEST_MAIN(TestPrintingWiring)
#include "test_printing_wiring.moc"
