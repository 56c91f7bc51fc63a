/*
 * Clicks through the settings page to check where a menu entry opens at a given window width, that
 * the sign-out button calls its hook, and that the chosen theme is kept across a restart. The
 * first two cases build a Screen, which puts the settings routes on a bare router, and then watch
 * the router's location and the ConfigurationController both sides share. The theme case builds
 * the root view twice over one folder, because a second start is what shows that the scheme was
 * stored. In both set-ups the modules, the simulator and the store enter the registry before
 * anything is fetched from it.
 */
#include "app/register_dependencies.h"
#include "app/root_view.h"
#include "core/local_store/local_store.h"
#include "core/state/app_scope.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/settings/presentation/configuration_controller.h"
#include "features/settings/presentation/printers/printers_view.h"
#include "features/settings/settings_routes.h"
#include "features/settings/settings_module.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// The settings routes on a router of their own, over the simulator and a
// private store, in a window of the given width.
struct Screen {
    // Members are destroyed in reverse order, so the stack and the pages in it go before the
    // controller, the registry, the simulator and the folder they work on. Keep that order when
    // adding a field.
    TempHome home;
    SimulatorFixture sim;
    ServiceRegistry registry;
    std::shared_ptr<ConfigurationController> configuration;
    std::unique_ptr<QStackedWidget> stack = std::make_unique<QStackedWidget>();
    AppRouter* router = nullptr;
    QList<QWidget*> signOutPages;

    explicit Screen(int width)
    {
        registerFeatureModules(registry);
        sim.registerInto(registry);
        sim.signIn();
        // Registered before the first get below, so that whatever is built there finds a store in
        // the temporary folder. The lambda copies the path and does not depend on this object.
        registry.registerLazySingleton<LocalStore>(
            [folder = home.path()](ServiceRegistry&) { return std::make_shared<LocalStore>(folder); });
        configuration = registry.get<ConfigurationController>();
        router = new AppRouter(stack.get(), [] { return AuthenticationStatus::authenticated; });
        // The routes get a raw controller pointer, which the configuration field keeps alive. The
        // sign-out hook captures this, so a Screen must stay where it was built and must not be
        // copied or moved.
        addSettingsRoutes(*router, registry,
                          {.configuration = configuration.get(),
                           .terminalId = [] { return qint64(1); },
                           .kitchenDevicesView = [](QWidget* parent) -> QWidget* {
                               auto* view = new QLabel(QStringLiteral("pantallas"), parent);
                               view->setObjectName(QStringLiteral("kitchenDevicesView"));
                               return view;
                           },
                           .signOut = [this](QWidget* page) { signOutPages << page; }});
        stack->resize(width, 700);
        stack->show();
        router->go(AppRoutes::settings);
    }

    // Looks only inside the page showing now and gives null when there is no page or no such
    // child. Each call searches afresh, so it stays right after navigation, while a pointer kept
    // from an earlier page may not.
    template <typename T>
    T* find(const QString& name) const
    {
        return router->currentPage() ? router->currentPage()->findChild<T*>(name) : nullptr;
    }

    QWidget* secondPane() const { return find<QWidget>(QStringLiteral("settingsSecondPane")); }
};

} // namespace

class TestSettingsScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    // The widths sit on either side of the limit: at 450 an entry opens a page of its own, at 451
    // its view appears beside the menu and the location stays at settings. An empty "beside" marks
    // the narrow case.
    void menuEntriesByWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<SettingView>("view");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("beside");
        QTest::newRow("printers, 450 wide") << 450 << "settingsPrinters" << SettingView::printers
                                            << AppRoutes::settingsPrinters << "";
        QTest::newRow("printers, 451 wide") << 451 << "settingsPrinters" << SettingView::printers
                                            << AppRoutes::settings << "printersView";
        QTest::newRow("kitchen screens, 451 wide") << 451 << "settingsKitchenDevices" << SettingView::kitchenDevices
                                                   << AppRoutes::settings << "kitchenDevicesView";
    }

    void menuEntriesByWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(QString, entry);
        QFETCH(SettingView, view);
        QFETCH(QString, location);
        QFETCH(QString, beside);
        Screen s(width);
        QVERIFY(s.sim.isReady());
        QCOMPARE(s.router->currentPage()->objectName(), QStringLiteral("settingsPage"));
        QCOMPARE(s.find<QLabel>("appBarTitle")->text(), QStringLiteral("Configuración"));
        // Nothing chosen yet: a wide window shows an empty second pane.
        QTRY_COMPARE(s.secondPane()->isVisible(), width > 450);
        QVERIFY(s.secondPane()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());

        // mouseClick delivers its events before it returns, so the recorded choice and the
        // location are compared at once. What fills the second pane is waited for further down.
        QTest::mouseClick(s.find<QPushButton>(entry), Qt::LeftButton);
        QCOMPARE(s.configuration->state().selectedView, view);
        QCOMPARE(s.router->location(), location);
        if (beside.isEmpty()) {
            QCOMPARE(s.router->currentPage()->objectName(), QStringLiteral("printersPage"));
            QCOMPARE(s.router->currentPage()->findChild<QLabel*>("appBarTitle")->text(),
                     QStringLiteral("Impresoras"));
            // Back: the menu alone, though the choice was recorded.
            QVERIFY(s.router->pop());
            QVERIFY(!s.secondPane()->isVisible());
            return;
        }
        QTRY_VERIFY(s.secondPane()->findChild<QWidget*>(beside));

        // The choice outlives the screen.
        s.router->go(AppRoutes::settings);
        // Going to settings again may replace the page, so the pane is looked up anew on every try
        // and checked for null before it is searched.
        QTRY_VERIFY(s.secondPane() && s.secondPane()->findChild<QWidget*>(beside));
    }

    void signOutOpensTheConfirmation()
    {
        Screen s(800);
        auto* signOut = s.find<QPushButton>("settingsSignOut");
        QVERIFY(signOut->text().contains(QStringLiteral("Cerrar sesión")));
        QTest::mouseClick(signOut, Qt::LeftButton);
        // Comparing the whole list checks the page handed over and also the number of calls: one
        // click must leave exactly one entry.
        QCOMPARE(s.signOutPages, (QList<QWidget*>{s.router->currentPage()}));
    }

    void themeSwitchChangesTheSchemeAndSurvivesARestart()
    {
        // The folder and the simulator live outside the loop and so outlast both runs. Registry,
        // root view and controller are rebuilt each time, which leaves the folder to carry the
        // scheme from run 0 to run 1.
        TempHome home;
        SimulatorFixture sim;
        for (int run = 0; run < 2; ++run) {
            ServiceRegistry registry;
            registerFeatureModules(registry);
            sim.registerInto(registry);
            registry.registerLazySingleton<LocalStore>(
                [folder = home.path()](ServiceRegistry&) { return std::make_shared<LocalStore>(folder); });
            auto app = buildRootView(registry);
            auto config = appScopeOf(*app)->read<ConfigurationController>();
            if (run == 1) {
                // The stored scheme is read at start-up.
                QTRY_VERIFY(!app->isLightTheme());
                // Nobody signs in here, so the status settles on unauthenticated. Waiting for that
                // lets start-up get this far before the end of the loop body destroys the registry
                // and the root view.
                QTRY_COMPARE(appScopeOf(*app)->read<AuthController>()->state().status,
                             AuthenticationStatus::unauthenticated);
                break;
            }
            QVERIFY(app->isLightTheme());
            auto stack = std::make_unique<QStackedWidget>();
            auto* router = new AppRouter(stack.get(), [] { return AuthenticationStatus::authenticated; });
            // This router is separate from the root view's own, but it is given the same
            // controller. That is why a click on this page can change the theme of app. The hooks
            // left out keep their defaults.
            addSettingsRoutes(*router, registry, {.configuration = config.get()});
            stack->resize(800, 600);
            stack->show();
            router->go(AppRoutes::settings);
            auto* text = router->currentPage()->findChild<QLabel*>("settingsThemeText");
            auto* toggle = router->currentPage()->findChild<QCheckBox*>("settingsThemeSwitch");
            // The label names the scheme a click would bring, not the current one: "Tema oscuro"
            // while the app is light, "Tema claro" once it is dark.
            QCOMPARE(text->text(), QStringLiteral("Tema oscuro"));
            QVERIFY(!toggle->isChecked());

            QTest::mouseClick(toggle, Qt::LeftButton);
            QTRY_VERIFY(!app->isLightTheme());
            QCOMPARE(text->text(), QStringLiteral("Tema claro"));
            QVERIFY(toggle->isChecked());
            QTRY_COMPARE(appScopeOf(*app)->read<AuthController>()->state().status,
                         AuthenticationStatus::unauthenticated);
        }
    }
};

QTEST_MAIN(TestSettingsScreen)
#include "test_settings_screen.moc"
