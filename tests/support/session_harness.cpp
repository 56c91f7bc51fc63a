#include "support/session_harness.h"

#include "core/api/api_client.h"
#include "core/frame/first_frame.h"
#include "core/local_store/local_store.h"
#include "core/messages/snack_bar_host.h"
#include "core/root/pos_app.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "features/session/auth_module.h"
#include "features/session/presentation/auth/auth_controller.h"
#include "features/session/presentation/session_routes.h"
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
    registerAuthModule(m_registry);
    auto http = sim.http();
    auto credentials = sim.credentials();
    const QUrl apiBase = baseUrl.isEmpty() ? sim.baseUrl() : baseUrl;
    m_registry.registerLazySingleton<QNetworkAccessManager>([http](ServiceRegistry&) { return http; });
    m_registry.registerLazySingleton<CredentialStore>(
        [credentials](ServiceRegistry&) -> std::shared_ptr<CredentialStore> { return credentials; });
    m_registry.registerLazySingleton<ApiClient>([apiBase](ServiceRegistry& r) {
        return std::make_shared<ApiClient>(r.get<QNetworkAccessManager>(), r.get<CredentialStore>(), apiBase);
    });
    m_registry.registerLazySingleton<LocalStore>(
        [storeFolder](ServiceRegistry&) { return std::make_shared<LocalStore>(storeFolder); });
}

SessionHarness::~SessionHarness()
{
    m_window.reset();
    m_auth.reset();
}

void SessionHarness::start(int width, int height)
{
    // As the root view does: the first read of the session controller starts
    // its check, which publishes verifying before it first waits; the router
    // then starts on "/login".
    m_auth = m_registry.get<AuthController>();
    AuthController* auth = m_auth.get();
    auth->checkSession();
    auto app = std::make_unique<PosApp>([auth] { return auth->state().status; });
    holdFirstFrame(app.get());
    m_router = app->router();
    addSessionRoutes(*m_router, m_registry, auth);
    // The download screen is not part of these screens: a blank page stands in.
    m_router->addRoute(AppRoutes::getData, [](const RouteRequest&) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("getDataStandIn"));
        return page;
    });
    m_router->refreshOn(auth);
    QObject::connect(app->snackBars(), &SnackBarHost::barShown, app.get(),
                     [this](const QString& message) { m_snacks << message; });
    app->resize(width, height);
    app->show();
    app->start();
    m_window = std::move(app);
}

LocalStore& SessionHarness::store()
{
    return *m_registry.get<LocalStore>();
}

QWidget* SessionHarness::page() const
{
    return m_router ? m_router->currentPage() : nullptr;
}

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
    QCOMPARE(router().locations(), QStringList({AppRoutes::login, AppRoutes::appPrefs}));
    auto* restaurants = find<QComboBox>(QStringLiteral("restaurantDropdown"));
    QVERIFY(restaurants);
    QTRY_COMPARE(restaurants->count(), 2);
    auto* tpvs = find<QComboBox>(QStringLiteral("tpvDropdown"));
    auto* proceed = find<QPushButton>(QStringLiteral("continueButton"));
    QVERIFY(!tpvs->isVisible());
    QVERIFY(!proceed->isEnabled());

    chooseItem(restaurants, QStringLiteral("La Palapa Centro"));
    QTRY_VERIFY(tpvs->isVisible());
    // Only terminals not in use are offered, of every restaurant.
    QCOMPARE(tpvs->count(), 2);
    QCOMPARE(tpvs->itemText(0), QStringLiteral("Caja 1"));
    QCOMPARE(tpvs->itemText(1), QStringLiteral("Barra"));
    chooseItem(tpvs, QStringLiteral("Caja 1"));
    QTRY_VERIFY(proceed->isEnabled());
    QTest::mouseClick(proceed, Qt::LeftButton);
}
