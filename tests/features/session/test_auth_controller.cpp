/*
 * Checks how a session is resumed at start-up and how the sign-in form behaves, using the real
 * repository and local store against a simulated server. A test first puts a user, a choice of
 * restaurant and till, and credentials in place, then lets the controller check them and waits for
 * its verdict. The token must end up in the credential store and not in the local one. Objects
 * come from the registry of a harness that is built anew for each test and each data row.
 */
#include "ui/frame/first_frame.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "core/result/failure.h"
#include "features/session/sign_in/data/auth_repository_impl.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/session/sign_in/presentation/form/sign_in_controller.h"
#include "platform/credentials/in_memory_credential_store.h"
#include "model/records/typed_records.h"
#include "support/seeded_test_bed.h"
#include "support/session_harness.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"

#include <QTest>
#include <QWidget>

namespace {

AppPrefs storedChoice(std::optional<qint64> shiftId = std::nullopt)
{
    Restaurant restaurant;
    restaurant.id = 1;
    restaurant.name = QStringLiteral("La Palapa Centro");
    Tpv tpv{3, QStringLiteral("Caja 1"), 1, true, shiftId};
    return AppPrefs{restaurant, tpv};
}

// The token is blank, as in the user the local store holds, so a token seen later must come from
// signing in.
SessionUser storedUser()
{
    return SessionUser{7, SessionHarness::kEmail, QStringLiteral("Caja Centro"), QString()};
}

} // namespace

// The session controller over the real repository, local store and simulator.
class TestAuthController : public QObject {
    Q_OBJECT

private:
    // The harness is built on the simulator inside the bed, so the bed is declared first and
    // destroyed last. cleanup() keeps the same order.
    std::unique_ptr<SeededTestBed> m_bed;
    std::unique_ptr<SessionHarness> m_app;

    LocalStore& store() { return m_app->store(); }

    // Waits until the value is stored, so that a check started afterwards finds it.
    void put(const QString& key, const BoxValue& value) { QCoro::waitFor(store().saveLocal(key, value)); }

    // Resuming signs in again with these two values, so a test can make the server refuse by
    // storing another password.
    void storeCredentials(const QString& password)
    {
        m_bed->sim.credentials()->setValue(CredentialStore::kUser, SessionHarness::kEmail);
        m_bed->sim.credentials()->setValue(CredentialStore::kPassword, password);
    }

    std::shared_ptr<AuthController> checkedController()
    {
        auto auth = m_app->registry().get<AuthController>();
        auth->checkSession();
        // QTRY_VERIFY leaves the enclosing function with a plain return when it fails, which would
        // not compile in one that returns a value. The lambda gives it a void function to leave.
        // The controller is returned even after a timeout, and the caller's own checks then fail.
        [&] { QTRY_VERIFY(auth->state().status != AuthenticationStatus::verifying); }();
        return auth;
    }

private Q_SLOTS:
    void init()
    {
        m_bed = std::make_unique<SeededTestBed>();
        QVERIFY(m_bed->sim.isReady());
        m_app = std::make_unique<SessionHarness>(m_bed->sim, m_bed->home.filePath(QStringLiteral("localData")));
    }

    void cleanup()
    {
        m_app.reset();
        m_bed.reset();
    }

    void checkEndsUnauthenticatedWhenTheSessionCannotResume_data()
    {
        QTest::addColumn<bool>("withChoice");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("unreadableAnswer");
        // The user and the credentials are in place here, so the missing choice alone has to end
        // the check.
        QTest::newRow("no stored choice")
            << false << SessionHarness::kPassword << AuthRepositoryImpl::kNoStoredChoice << false;
        // The simulator does not accept "anterior", so the message is the server's own refusal.
        QTest::newRow("password changed on the server")
            << true << QStringLiteral("anterior") << QStringLiteral("Correo electrónico o contraseña incorrectos")
            << false;
        QTest::newRow("unreadable answer") << true << SessionHarness::kPassword
                                           << QStringLiteral("La respuesta del servidor no tiene un formato válido")
                                           << true;
    }

    void checkEndsUnauthenticatedWhenTheSessionCannotResume()
    {
        QFETCH(bool, withChoice);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, unreadableAnswer);
        // Set before the check starts, because the check itself sends the sign-in request.
        if (unreadableAnswer)
            m_bed->sim.simulator().setFault(QStringLiteral("POST"), QStringLiteral("/auth/sign-in"), SimFault::notJson());
        put(QStringLiteral("user"), storedValue<SessionUserModel>(storedUser()));
        if (withChoice)
            put(QStringLiteral("app_prefs"), storedValue<AppPrefsModel>(storedChoice()));
        storeCredentials(password);
        QWidget window;
        // The first frame is held until it is known which screen to show. Every failing path has
        // to release it, or the window would stay waiting.
        holdFirstFrame(&window);

        const auto auth = checkedController();
        QCOMPARE(auth->state().status, AuthenticationStatus::unauthenticated);
        QCOMPARE(auth->state().message, message);
        // The stored user was readable, yet none of it may remain in the state once the session is
        // refused.
        QCOMPARE(auth->state().user, SessionUser::blank());
        QVERIFY(!isFirstFrameHeld());
    }

    void unreadableStoredUserEndsUnauthenticated()
    {
        // Something else than a user under "user".
        put(QStringLiteral("user"), storedValue<AppPrefsModel>(storedChoice()));
        const auto auth = checkedController();
        QCOMPARE(auth->state().status, AuthenticationStatus::unauthenticated);
        QVERIFY(!auth->state().message.isEmpty());
        // The check stops at the unreadable user, before anything is sent to the server.
        QCOMPARE(m_bed->sim.simulator().requests().size(), 0);
    }

    void resumedSessionKeepsTheTokenOnlyInTheSecureStore()
    {
        put(QStringLiteral("user"), storedValue<SessionUserModel>(storedUser()));
        put(QStringLiteral("app_prefs"), storedValue<AppPrefsModel>(storedChoice(11)));
        storeCredentials(SessionHarness::kPassword);

        const auto auth = checkedController();
        QCOMPARE(auth->state().status, AuthenticationStatus::authenticated);
        // The choice comes back from the local store whole, with its open shift 11.
        QCOMPARE(auth->state().prefs, storedChoice(11));
        QVERIFY(!auth->state().user.token.isEmpty());
        QCOMPARE(m_bed->sim.credentials()->value(CredentialStore::kToken).value_or(QString()), auth->state().user.token);
        const BoxValue user = QCoro::waitFor(store().loadLocal(QStringLiteral("user")));
        // The entity is checked before it is used, since a value of another type gives none and
        // reading its token would then be invalid.
        QVERIFY(storedEntity<SessionUserModel>(user));
        QVERIFY(storedEntity<SessionUserModel>(user)->token.isEmpty());
    }

    void reloadChangesOnlyThePrefsOrTheMessage()
    {
        put(QStringLiteral("user"), storedValue<SessionUserModel>(storedUser()));
        put(QStringLiteral("app_prefs"), storedValue<AppPrefsModel>(storedChoice()));
        storeCredentials(SessionHarness::kPassword);
        const auto auth = checkedController();
        // A copy, so that later changes are measured against the state just after resuming.
        // Comparing whole states shows that status and user stay as they were.
        const AuthState before = auth->state();

        // A shift was opened meanwhile.
        put(QStringLiteral("app_prefs"), storedValue<AppPrefsModel>(storedChoice(21)));
        QCoro::waitFor(auth->reloadAppPrefs());
        AuthState expected = before;
        expected.prefs = storedChoice(21);
        QCOMPARE(auth->state(), expected);

        // With the choice gone, a reload changes the message alone. The prefs with shift 21 and
        // the authenticated status stay, so a running session is not ended by it.
        QCoro::waitFor(store().deleteLocal(QStringLiteral("app_prefs")));
        QCoro::waitFor(auth->reloadAppPrefs());
        expected.message = AuthRepositoryImpl::kNoStoredChoice;
        QCOMPARE(auth->state(), expected);

        // A later choice authenticates again and keeps the earlier message.
        auth->setAuthenticated(storedUser(), storedChoice(5));
        QCOMPARE(auth->state().message, AuthRepositoryImpl::kNoStoredChoice);
        QCOMPARE(auth->state().prefs, storedChoice(5));
    }

    void interactiveSignInStoresOnlySecrets()
    {
        const auto signIn = m_app->registry().get<SignInController>();
        signIn->emailChanged(SessionHarness::kEmail);
        signIn->passwordChanged(SessionHarness::kPassword);
        // Valid fields bring the form to validate, which is the state checked before submitting.
        signIn->validateForm();
        QCOMPARE(signIn->state().status, SendFormStatus::validate);
        QCoro::waitFor(signIn->submitSignIn());
        QCOMPARE(signIn->state().status, SendFormStatus::success);
        QVERIFY(signIn->state().user.has_value());

        const auto requests = m_bed->sim.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/auth/sign-in"));
        QCOMPARE(requests.size(), 1);
        // The credentials travel in the Basic authorization header, as the base64 of
        // "email:password" in UTF-8, and the body stays empty.
        const QByteArray basic = "Basic " + (SessionHarness::kEmail + ":" + SessionHarness::kPassword).toUtf8().toBase64();
        QCOMPARE(requests.first().header("authorization"), basic);
        QVERIFY(requests.first().body.isEmpty());
        QCOMPARE(m_bed->sim.credentials()->value(CredentialStore::kToken).value_or(QString()), signIn->state().user->token);
        // Signing in leaves the local store without a user, although the form's state already has
        // one.
        QVERIFY(QCoro::waitFor(store().loadLocal(QStringLiteral("user"))).isNull());
    }

    void unreachableSignInSaysSo()
    {
        // init() has already built a bed and a harness with the usual address. They are torn down
        // in order, harness first, before a pair with a refused address takes their place.
        cleanup();
        m_bed = std::make_unique<SeededTestBed>(SeededTestBed::Seed::none);
        m_app = std::make_unique<SessionHarness>(m_bed->sim, m_bed->home.filePath(QStringLiteral("localData")),
                                                 SimulatorFixture::refusedBaseUrl());
        const auto signIn = m_app->registry().get<SignInController>();
        signIn->emailChanged(SessionHarness::kEmail);
        signIn->passwordChanged(SessionHarness::kPassword);
        QCoro::waitFor(signIn->submitSignIn());
        QCOMPARE(signIn->state().status, SendFormStatus::failure);
        QCOMPARE(signIn->state().message, kConnectionErrorText);
        // The email must not be kept after an attempt that never reached the server.
        QVERIFY(!m_bed->sim.credentials()->value(CredentialStore::kUser));
    }

    void unreadableSignInAnswerEndsTheSubmit()
    {
        m_bed->sim.simulator().setFault(QStringLiteral("POST"), QStringLiteral("/auth/sign-in"), SimFault::notJson());
        const auto signIn = m_app->registry().get<SignInController>();
        signIn->emailChanged(SessionHarness::kEmail);
        signIn->passwordChanged(SessionHarness::kPassword);
        QCoro::waitFor(signIn->submitSignIn());
        QCOMPARE(signIn->state().status, SendFormStatus::failure);
        QCOMPARE(signIn->state().message, QStringLiteral("La respuesta del servidor no tiene un formato válido"));
        // An answer that cannot be read gives no token, and nothing may be stored in its place.
        QVERIFY(!m_bed->sim.credentials()->value(CredentialStore::kToken));
    }

    void togglingThePasswordReopensAFailedForm()
    {
        const auto signIn = m_app->registry().get<SignInController>();
        signIn->emailChanged(SessionHarness::kEmail);
        signIn->passwordChanged(QStringLiteral("otra-clave"));
        QCoro::waitFor(signIn->submitSignIn());
        QCOMPARE(signIn->state().status, SendFormStatus::failure);
        signIn->togglePasswordVisibility();
        // Toggling moves the form from failure back to invalid, so the old error no longer stands
        // as its status. One toggle also reveals the password, which means that it starts hidden.
        QCOMPARE(signIn->state().status, SendFormStatus::invalid);
        QVERIFY(!signIn->state().obscurePassword);
    }
};

QTEST_MAIN(TestAuthController)
#include "test_auth_controller.moc"
