/*
 * Runs the application's root view in a test, with its network, credentials and local store
 * replaced by those of the simulator and a given folder. The constructor only registers how
 * services are made; start() then builds the window from the registry and fills in the window, the
 * session controller and the router that the other methods use, so it has to come first.
 * signInAndChooseTerminal() drives that window with the data seed() describes, so the simulator
 * must hold that seed.
 */
#include "support/session_harness.h"

#include "app/register_dependencies.h"
#include "app/root_view.h"
#include "core/cash/shift_openings.h"
#include "core/api/api_client.h"
#include "core/state/app_scope.h"
#include "core/local_store/local_store.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "support/combo_choice.h"
#include "support/shared_records.h"
#include "support/simulator_fixture.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Restaurants made here differ only in id and name.
QJsonObject restaurant(qint64 id, const QString& name)
{
    // A one-pixel logo, sent the way the back office sends images.
    const QString logo = QStringLiteral("data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAEBAQ==");
    return {{"id", id},
            {"name", name},
            {"phoneNumber", "5555550101"},
            {"address", "Av. Juárez 10"},
            {"postalCode", "06000"},
            {"city", "Ciudad de México"},
            {"state", "CDMX"},
            {"description", "Mariscos y cocina del Pacífico"},
            {"headerText", "Gracias por su visita"},
            {"showCustomerInfo", true},
            {"showComments", false},
            {"suggestedTip", "15"},
            {"image", logo},
            {"imageBlack", logo}};
}

QJsonObject tpv(qint64 id, const QString& name, qint64 restaurantId, bool active)
{
    return {{"id", id}, {"name", name}, {"restaurantId", restaurantId}, {"active", active}};
}

} // namespace

// Restaurant 1 has one terminal in use, Caja 2, and one free, Caja 1. signInAndChooseTerminal()
// expects to be offered just the free one, and to find two restaurants, so names, flags and counts
// here must change together with its checks.
QJsonObject SessionHarness::seed()
{
    return {{"accounts", QJsonArray{QJsonObject{{"id", 7}, {"email", kEmail}, {"name", "Caja Centro"},
                                                {"password", kPassword}}}},
            {"restaurants", QJsonArray{restaurant(1, "La Palapa Centro"), restaurant(2, "La Palapa Norte")}},
            {"tpvs", QJsonArray{tpv(3, "Caja 1", 1, false), tpv(4, "Caja 2", 1, true), tpv(5, "Barra", 2, false)}},
            {"shifts", QJsonArray{}}};
}

SessionHarness::SessionHarness(SimulatorFixture& sim, const QString& storeFolder, const QUrl& baseUrl)
{
    ensureSharedRecordsRegistered();
    registerFeatureModules(m_registry);
    auto http = sim.http();
    auto credentials = sim.credentials();
    // An empty address stands for the simulator's own; another one sends the client elsewhere
    // while the rest stays the same.
    const QUrl apiBase = baseUrl.isEmpty() ? sim.baseUrl() : baseUrl;
    m_registry.registerLazySingleton<QNetworkAccessManager>([http](ServiceRegistry&) { return http; });
    m_registry.registerLazySingleton<CredentialStore>(
        [credentials](ServiceRegistry&) -> std::shared_ptr<CredentialStore> { return credentials; });
    // The factory runs after the constructor has returned, so it keeps its own copy of the address
    // and asks the registry for the other two services when it is called.
    m_registry.registerLazySingleton<ApiClient>([apiBase](ServiceRegistry& r) {
        return std::make_shared<ApiClient>(r.get<QNetworkAccessManager>(), r.get<CredentialStore>(), apiBase);
    });
    m_registry.registerLazySingleton<LocalStore>(
        [storeFolder](ServiceRegistry&) { return std::make_shared<LocalStore>(storeFolder); });
    m_registry.registerLazySingleton<ShiftOpenings>([](ServiceRegistry&) { return std::make_shared<ShiftOpenings>(); });
}

SessionHarness::~SessionHarness()
{
    // The window goes before the session controller is let go, and both go before the registry,
    // which is destroyed with the members after this body.
    m_window.reset();
    m_auth.reset();
}

void SessionHarness::start(int width, int height)
{
    // The root view exactly as start-up builds it: its first read of the
    // session controller starts the check, and the router starts on "/login".
    std::unique_ptr<PosApp> app = buildRootView(m_registry);
    m_auth = appScopeOf(*app)->read<AuthController>();
    m_router = app->router();
    // Connected before the window is shown, so that messages from the first screen on are
    // collected. The window is the context object, so the connection ends with it.
    QObject::connect(app->snackBars(), &SnackBarHost::barShown, app.get(),
                     [this](const QString& message) { m_snacks << message; });
    app->resize(width, height);
    app->show();
    m_window = std::move(app);
}

LocalStore& SessionHarness::store()
{
    // The registry keeps the singleton, so the reference stays good after the pointer returned by
    // get() is gone.
    return *m_registry.get<LocalStore>();
}

QWidget* SessionHarness::page() const
{
    // Null as long as there is no router.
    return m_router ? m_router->currentPage() : nullptr;
}

// Needs start() to have been called. A failed check returns from this method only, so a caller
// that must not go on has to ask QTest::currentTestFailed().
void SessionHarness::signInAndChooseTerminal()
{
    QTRY_COMPARE(auth().state().status, AuthenticationStatus::unauthenticated);
    QCOMPARE(router().location(), AppRoutes::login);
    auto* email = find<QLineEdit>(QStringLiteral("emailField"));
    auto* password = find<QLineEdit>(QStringLiteral("passwordField"));
    QVERIFY(email && password);
    QTest::keyClicks(email, kEmail);
    QTest::keyClicks(password, kPassword);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("signInButton")), Qt::LeftButton);
    // The button gives way to a progress bar while the request runs.
    QVERIFY(!find<QPushButton>(QStringLiteral("signInButton"))->isVisible());
    QVERIFY(find<QProgressBar>(QStringLiteral("signInProgress"))->isVisible());

    QTRY_COMPARE(router().location(), AppRoutes::appPrefs);
    // The terminal choice lies over the sign-in page, which stays in the router's stack.
    QCOMPARE(router().locations(), QStringList({AppRoutes::login, AppRoutes::appPrefs}));
    auto* restaurants = find<QComboBox>(QStringLiteral("restaurantDropdown"));
    QVERIFY(restaurants);
    QTRY_COMPARE(restaurants->count(), 2);
    auto* tpvs = find<QComboBox>(QStringLiteral("tpvDropdown"));
    auto* proceed = find<QPushButton>(QStringLiteral("continueButton"));
    // No terminal can be picked before a restaurant, nor can the walk go on without a terminal.
    QVERIFY(!tpvs->isVisible());
    QVERIFY(!proceed->isEnabled());

    chooseItem(restaurants, QStringLiteral("La Palapa Centro"));
    QTRY_VERIFY(tpvs->isVisible());
    // Only the restaurant's terminals not in use are offered.
    QCOMPARE(tpvs->count(), 1);
    QCOMPARE(tpvs->itemText(0), QStringLiteral("Caja 1"));
    chooseItem(tpvs, QStringLiteral("Caja 1"));
    QTRY_VERIFY(proceed->isEnabled());
    // Ends with the click: waiting for what follows is left to the caller.
    QTest::mouseClick(proceed, Qt::LeftButton);
}
