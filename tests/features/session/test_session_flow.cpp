/*
 * Plays the whole session in a real window against a simulated back office: signing in, choosing a
 * terminal, restarting and signing out. Each test gets a new SeededTestBed, which holds the
 * simulator, the credentials and a temporary home, and builds a SessionHarness on it as the
 * running application. A second harness on the same bed and folder acts as a restart. Checks
 * compare what the user sees with the controller's state, the local store, the credentials and the
 * requests the simulator received.
 */
#include "ui/frame/first_frame.h"
#include "core/local_store/local_store.h"
#include "ui/messages/snack_bar_host.h"
#include "core/result/failure.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/session/sign_in/presentation/auth/sign_out_dialog.h"
#include "platform/animation/lottie_widget.h"
#include "platform/credentials/in_memory_credential_store.h"
#include "model/records/typed_records.h"
#include "support/seeded_test_bed.h"
#include "support/run_task.h"
#include "support/session_harness.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"

#include <QAction>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>

class TestSessionFlow : public QObject {
    Q_OBJECT

private:
    // Outlives every harness made in a test, so data and credentials survive a simulated restart,
    // but it is not shared between tests.
    std::unique_ptr<SeededTestBed> m_bed;

    // Passing this same folder to two harnesses lets the second find what the first one stored.
    QString storeFolder() const { return m_bed->home.filePath(QStringLiteral("localData")); }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. A failure here keeps that
    // test from running.
    void init()
    {
        m_bed = std::make_unique<SeededTestBed>();
        QVERIFY(m_bed->sim.isReady());
    }

    // Called after a failed test as well, so the next one does not meet its leftovers.
    void cleanup()
    {
        m_bed.reset();
    }

    // The inner block matters: at its end the first application is destroyed, and the second start
    // can take its session only from the store and the credentials.
    void firstRunSignsInChoosesTerminalAndResumesAtRestart()
    {
        {
            SessionHarness app(m_bed->sim, storeFolder());
            app.start();
            QTRY_VERIFY(!isFirstFrameHeld());
            // No stored session: nothing was asked of the back office.
            QCOMPARE(m_bed->sim.simulator().requests().size(), 0);

            app.signInAndChooseTerminal();
            QTRY_COMPARE(app.auth().state().status, AuthenticationStatus::authenticated);
            QTRY_COMPARE(app.router().location(), AppRoutes::getData);
            // One entry is expected. The login and the choice of terminal are no longer in the
            // history, so there is no way back to them.
            QCOMPARE(app.router().locations(), QStringList{AppRoutes::getData});

            const AuthState& state = app.auth().state();
            QCOMPARE(state.user.email, SessionHarness::kEmail);
            QCOMPARE(state.user.id, qint64(7));
            QVERIFY(!state.user.token.isEmpty());
            QCOMPARE(state.prefs.restaurant.name, QStringLiteral("La Palapa Centro"));
            QCOMPARE(state.prefs.restaurant.suggestedTip, 15);
            QVERIFY(state.prefs.restaurant.image.has_value());
            QCOMPARE(state.prefs.tpv.id, qint64(3));

            // The terminal is now in use; the choice and the user are stored,
            // the user without its token, which only the secure store keeps.
            QCOMPARE(m_bed->sim.simulator().data().find(QStringLiteral("tpvs"), 3)->value("active").toBool(), true);
            const BoxValue user = runTask(app.store().loadLocal(QStringLiteral("user")));
            QVERIFY(storedEntity<SessionUserModel>(user));
            QCOMPARE(storedEntity<SessionUserModel>(user)->email, SessionHarness::kEmail);
            QVERIFY(storedEntity<SessionUserModel>(user)->token.isEmpty());
            const BoxValue prefs = runTask(app.store().loadLocal(QStringLiteral("app_prefs")));
            QVERIFY(storedEntity<AppPrefsModel>(prefs));
            // Compares the whole stored choice with the one in memory, so a field lost while
            // saving would be noticed.
            QCOMPARE(storedEntity<AppPrefsModel>(prefs).value(), state.prefs);
            const auto credentials = m_bed->sim.credentials();
            QCOMPARE(credentials->value(CredentialStore::kUser).value_or(QString()), SessionHarness::kEmail);
            QCOMPARE(credentials->value(CredentialStore::kPassword).value_or(QString()), SessionHarness::kPassword);
            // The token has to be here because it was left out of the stored user above.
            QCOMPARE(credentials->value(CredentialStore::kToken).value_or(QString()), state.user.token);
        }

        // The next start signs in again silently and goes on to the download.
        const QString firstToken = *m_bed->sim.credentials()->value(CredentialStore::kToken);
        // Forgets the requests of the first run, so that the count below covers the second start
        // alone.
        m_bed->sim.simulator().clearRequests();
        SessionHarness again(m_bed->sim, storeFolder());
        again.start();
        QTRY_COMPARE(again.auth().state().status, AuthenticationStatus::authenticated);
        QVERIFY(!isFirstFrameHeld());
        QTRY_COMPARE(again.router().location(), AppRoutes::getData);
        // Exactly one sign-in shows that the stored session was renewed at the server and not just
        // taken as valid.
        QCOMPARE(m_bed->sim.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/auth/sign-in")).size(), 1);
        QCOMPARE(again.auth().state().prefs.tpv.id, qint64(3));
        QCOMPARE(again.auth().state().user.email, SessionHarness::kEmail);
        QVERIFY(again.snackMessages().isEmpty());
        const QString secondToken = *m_bed->sim.credentials()->value(CredentialStore::kToken);
        // The simulator issued a new token. The credentials and the state must both move on to it,
        // since keeping the old one in either place would split the session.
        QVERIFY(secondToken != firstToken);
        QCOMPARE(again.auth().state().user.token, secondToken);
    }

    // The server refuses the sign-in twice. The form must stay usable with its text kept, and the
    // messages must not pile up.
    void wrongPasswordShowsTheServersMessage()
    {
        SessionHarness app(m_bed->sim, storeFolder());
        app.start();
        QTRY_COMPARE(app.auth().state().status, AuthenticationStatus::unauthenticated);
        QTest::keyClicks(app.find<QLineEdit>(QStringLiteral("emailField")), SessionHarness::kEmail);
        // Ten characters pass the form's minimum of 6, so the request is sent and the refusal
        // comes from the server.
        QTest::keyClicks(app.find<QLineEdit>(QStringLiteral("passwordField")), QStringLiteral("otra-clave"));
        auto* button = app.find<QPushButton>(QStringLiteral("signInButton"));
        QTest::mouseClick(button, Qt::LeftButton);

        QTRY_COMPARE(app.snackMessages(), QStringList{QStringLiteral("Correo electrónico o contraseña incorrectos")});
        QCOMPARE(app.router().location(), AppRoutes::login);
        QVERIFY(button->isVisible());
        QCOMPARE(app.find<QLineEdit>(QStringLiteral("passwordField"))->text(), QStringLiteral("otra-clave"));
        // A second refusal replaces the bar on screen instead of queueing behind it.
        QTest::mouseClick(button, Qt::LeftButton);
        // The button is hidden while the request runs. Checking this first means the next wait
        // ends with the second answer and not with the state before the click.
        QVERIFY(!button->isVisible());
        QTRY_VERIFY(button->isVisible());
        // Both messages were shown in turn, although none is left waiting in the queue.
        QCOMPARE(app.snackMessages().size(), 2);
        QCOMPARE(app.window().findChild<SnackBarHost*>()->queuedCount(), 0);
        // A refused sign-in stores nothing.
        QVERIFY(!m_bed->sim.credentials()->value(CredentialStore::kUser));
        QVERIFY(!m_bed->sim.credentials()->value(CredentialStore::kToken));
    }

    // Submits three times in a row, twice from the password field and once from the email field. A
    // sign-in already running must absorb the others.
    void enterTwiceSignsInOnce()
    {
        SessionHarness app(m_bed->sim, storeFolder());
        app.start();
        QTRY_COMPARE(app.auth().state().status, AuthenticationStatus::unauthenticated);
        auto* password = app.find<QLineEdit>(QStringLiteral("passwordField"));
        QTest::keyClicks(app.find<QLineEdit>(QStringLiteral("emailField")), SessionHarness::kEmail);
        QTest::keyClicks(password, SessionHarness::kPassword);
        QTest::keyClick(password, Qt::Key_Return);
        QTest::keyClick(password, Qt::Key_Return);
        QTest::keyClick(app.find<QLineEdit>(QStringLiteral("emailField")), Qt::Key_Enter);
        QTRY_COMPARE(app.router().location(), AppRoutes::appPrefs);
        // Waits until the two restaurants are loaded, which also gives a second sign-in time to
        // reach the simulator before the requests are counted.
        QTRY_COMPARE(app.find<QComboBox>(QStringLiteral("restaurantDropdown"))->count(), 2);
        QCOMPARE(m_bed->sim.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/auth/sign-in")).size(), 1);
        // A repeated sign-in could also show as a second terminal page, so the list of routes is
        // compared as a whole.
        QCOMPARE(app.router().locations(), QStringList({AppRoutes::login, AppRoutes::appPrefs}));
    }

    void invalidFormSendsNothing()
    {
        SessionHarness app(m_bed->sim, storeFolder());
        app.start();
        QTRY_COMPARE(app.auth().state().status, AuthenticationStatus::unauthenticated);
        // Five characters are one short of the minimum, and the email is left empty. Both fields
        // must show their message after the same click.
        QTest::keyClicks(app.find<QLineEdit>(QStringLiteral("passwordField")), QStringLiteral("12345"));
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("signInButton")), Qt::LeftButton);
        QCOMPARE(app.find<QLabel>(QStringLiteral("emailFieldError"))->text(), QStringLiteral("El campo es requerido"));
        QCOMPARE(app.find<QLabel>(QStringLiteral("passwordFieldError"))->text(), QStringLiteral("Mínimo 6 caracteres"));
        // The form is checked before anything is sent, so the simulator has seen no request at
        // all.
        QCOMPARE(m_bed->sim.simulator().requests().size(), 0);
    }

    // The rows sit on both sides of each limit: 450 and 451, then 730 and 731. The last one shows
    // that the share does not change again at a greater width.
    void cardWidthFollowsTheBreakpoints_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<double>("share");
        QTest::newRow("compact") << 450 << 0.8;
        QTest::newRow("medium") << 451 << 0.7;
        QTest::newRow("medium, upper bound") << 730 << 0.7;
        QTest::newRow("expanded") << 731 << 0.5;
        QTest::newRow("wide") << 1400 << 0.5;
    }

    void cardWidthFollowsTheBreakpoints()
    {
        QFETCH(int, windowWidth);
        QFETCH(double, share);
        SessionHarness app(m_bed->sim, storeFolder());
        app.start(windowWidth, 800);
        QTRY_COMPARE(app.auth().state().status, AuthenticationStatus::unauthenticated);
        auto* card = app.find<QWidget>(QStringLiteral("loginForm"));
        // The product is rounded to whole pixels: 450 x 0.8 = 360, 451 x 0.7 = 315.7 gives 316,
        // and 731 x 0.5 = 365.5 gives 366.
        QTRY_COMPARE(card->width(), qRound(windowWidth * share));
        // Centred over the background, which covers the whole screen.
        QCOMPARE(card->x(), (app.page()->width() - card->width()) / 2);
        QCOMPARE(app.find<QWidget>(QStringLiteral("waveBackground"))->size(), app.page()->size());
    }

    void eyeShowsAndHidesThePassword()
    {
        SessionHarness app(m_bed->sim, storeFolder());
        app.start();
        QTRY_COMPARE(app.auth().state().status, AuthenticationStatus::unauthenticated);
        auto* password = app.find<QLineEdit>(QStringLiteral("passwordField"));
        auto* eye = app.find<QAction>(QStringLiteral("passwordFieldEye"));
        QVERIFY(eye);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // Triggers the action itself, so the test does not depend on where the eye is drawn inside
        // the field.
        eye->trigger();
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        eye->trigger();
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }

    // The first block leaves a complete stored session behind. The second start finds it but
    // cannot reach the server, so the user gets the login and a reason.
    void unreachableServerAtStartShowsTheLoginWithTheMessage()
    {
        {
            SessionHarness app(m_bed->sim, storeFolder());
            app.start();
            app.signInAndChooseTerminal();
            QTRY_COMPARE(app.auth().state().status, AuthenticationStatus::authenticated);
        }
        // Same bed and folder, but a base address where connections are refused.
        SessionHarness app(m_bed->sim, storeFolder(), SimulatorFixture::refusedBaseUrl());
        app.start();
        QTRY_COMPARE(app.auth().state().status, AuthenticationStatus::unauthenticated);
        // The first frame must be released on this path too, or the window would stay held back
        // after the failure.
        QVERIFY(!isFirstFrameHeld());
        QCOMPARE(app.auth().state().message, kConnectionErrorText);
        QCOMPARE(app.auth().state().failureCause, Failure::Cause::NoConnection);
        QCOMPARE(app.router().location(), AppRoutes::login);
        QTRY_COMPARE(app.snackMessages(), QStringList{kConnectionErrorText});
    }

    // Signs out through the dialog and checks what goes and what stays: the terminal is released
    // and the stored user removed, while the chosen terminal and the credentials are kept.
    void signOutReleasesTheTerminalAndKeepsTheChoice()
    {
        SessionHarness app(m_bed->sim, storeFolder());
        app.start();
        app.signInAndChooseTerminal();
        QTRY_COMPARE(app.router().location(), AppRoutes::getData);
        // Kept now because signing out blanks the user in memory; it is compared with the stored
        // credentials at the end.
        const QString token = app.auth().state().user.token;

        // A QPointer, since the dialog is deleted during the test and its end is itself checked.
        QPointer<SignOutDialog> dialog = SignOutDialog::ask(&app.auth(), app.page());
        QTRY_VERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("signOutDialogAccept")), Qt::LeftButton);

        QTRY_COMPARE(app.auth().state().status, AuthenticationStatus::unauthenticated);
        QTRY_COMPARE(app.router().location(), AppRoutes::login);
        // Going to "/login" took the dialog away with the screens below it.
        QTRY_VERIFY(!dialog);
        QCOMPARE(app.auth().state().user, SessionUser::blank());
        QCOMPARE(m_bed->sim.simulator().data().find(QStringLiteral("tpvs"), 3)->value("active").toBool(), false);
        QVERIFY(runTask(app.store().loadLocal(QStringLiteral("user"))).isNull());
        QVERIFY(storedEntity<AppPrefsModel>(runTask(app.store().loadLocal(QStringLiteral("app_prefs")))));
        QCOMPARE(m_bed->sim.credentials()->value(CredentialStore::kToken).value_or(QString()), token);
        QCOMPARE(m_bed->sim.credentials()->value(CredentialStore::kPassword).value_or(QString()), SessionHarness::kPassword);
    }

    // The server fails to release the terminal. Nothing of the session may be cleared before that
    // release has succeeded, so the user stays signed in with the dialog still open.
    void refusedSignOutKeepsTheSessionAndSaysWhy()
    {
        SessionHarness app(m_bed->sim, storeFolder());
        app.start();
        app.signInAndChooseTerminal();
        QTRY_COMPARE(app.router().location(), AppRoutes::getData);
        // Makes the update of a terminal fail. It is set after the terminal was chosen, because
        // that step has to mark the terminal as in use first.
        m_bed->sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tpv/{id}"),
                                    SimFault::answer(500, {{"error", "No se pudo liberar el TPV"}}));

        QPointer<SignOutDialog> dialog = SignOutDialog::ask(&app.auth(), app.page());
        QTRY_VERIFY(dialog->isVisible());
        auto* accept = dialog->findChild<QPushButton*>(QStringLiteral("signOutDialogAccept"));
        QTest::mouseClick(accept, Qt::LeftButton);
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("signOutDialogError"));
        QTRY_COMPARE(error->text(), QStringLiteral("No se pudo liberar el TPV"));
        QVERIFY(error->isVisible());
        // The button can be pressed again, so the user may retry without reopening the dialog.
        QVERIFY(accept->isEnabled());
        QCOMPARE(app.auth().state().status, AuthenticationStatus::authenticated);
        QCOMPARE(app.router().location(), AppRoutes::getData);
        // The stored user is checked as well as the state in memory: if it were gone, the next
        // start would not match the session still shown.
        QVERIFY(storedEntity<SessionUserModel>(runTask(app.store().loadLocal(QStringLiteral("user")))));
        QVERIFY(dialog->isVisible());
    }
};

QTEST_MAIN(TestSessionFlow)
#include "test_session_flow.moc"
