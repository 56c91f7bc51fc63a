/*
 * Drives the "/app-prefs" screen from outside: the simulated back office is prepared first, open()
 * then starts the application and pushes the route, and the test finds widgets by object name,
 * picks entries and clicks. The lists arrive through the event loop, so a test waits for the
 * restaurant count or for the progress bar to go before it relies on them. A fault or data change
 * meant for the first load has to be set before open(). Results are read from the widgets, the
 * authentication state, the local store and the simulator's request log. init() makes a new bed
 * for each test and data row, so nothing carries over between them.
 */
#include "core/api/api_client.h"
#include "core/local_store/local_store.h"
#include "core/result/failure.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/session/terminal/presentation/app_prefs_view.h"
#include "platform/animation/lottie_widget.h"
#include "model/records/typed_records.h"
#include "support/seeded_test_bed.h"
#include "support/combo_choice.h"
#include "support/session_harness.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

// The route takes the signed-in user as its argument, so a test that pushes the route by hand has
// to supply one. The e-mail is the harness's own constant.
SessionUser signedInUser()
{
    return SessionUser{7, SessionHarness::kEmail, QStringLiteral("Caja Centro"), QStringLiteral("token")};
}

} // namespace

// The screen of "/app-prefs", opened as the sign-in opens it, over the simulator.
class TestTerminalChoice : public QObject {
    Q_OBJECT

private:
    // Set in init() and released in cleanup(). open() hands its simulator to the harness, and the
    // harness is a local of each test, so it is destroyed before cleanup() takes the bed away.
    std::unique_ptr<SeededTestBed> m_bed;

    // Returns as soon as the route is pushed, without waiting for the lists, so callers wait for
    // the content themselves. The default width of 1024 gives the side-by-side layout. An empty
    // base URL is passed on as it is; only the unreachable case supplies one.
    std::unique_ptr<SessionHarness> open(const QUrl& baseUrl = {}, int width = 1024, int height = 768)
    {
        // As after a sign-in: the secure store holds a token the back office accepts.
        m_bed->sim.signIn();
        auto app = std::make_unique<SessionHarness>(m_bed->sim, m_bed->home.filePath(QStringLiteral("localData")), baseUrl);
        app->start(width, height);
        // On failure QTRY_COMPARE executes a bare return, which would not compile in a function
        // that returns a pointer, so a void lambda takes it. A timeout is recorded as a failure
        // but does not stop open(). The wait comes before the push, so the route is opened from a
        // settled start-up state.
        [&] { QTRY_COMPARE(app->auth().state().status, AuthenticationStatus::unauthenticated); }();
        app->router().push(AppRoutes::appPrefs, QVariant::fromValue(signedInUser()));
        return app;
    }

private Q_SLOTS:
    void init()
    {
        m_bed = std::make_unique<SeededTestBed>();
        // A failure here makes Qt Test skip the test function, so no test runs against a simulator
        // that is not ready.
        QVERIFY(m_bed->sim.isReady());
    }

    void cleanup()
    {
        m_bed.reset();
    }

    void offersRestaurantsAndFreeTerminalsSideBySide()
    {
        const auto app = open();
        QCOMPARE(app->router().location(), AppRoutes::appPrefs);
        auto* restaurants = app->find<QComboBox>(QStringLiteral("restaurantDropdown"));
        // Reading itemText(0) straight away would race with the replies; the wait makes sure that
        // both entries are in.
        QTRY_COMPARE(restaurants->count(), 2);
        QCOMPARE(restaurants->itemText(0), QStringLiteral("La Palapa Centro"));
        // The restaurants are read one at a time, with their images.
        for (const QString& path : {QStringLiteral("/restaurants/1"), QStringLiteral("/restaurants/2")}) {
            // The log must hold exactly one read per restaurant, so a second load of the screen
            // would fail here. The size check also has to come before first(), which needs a
            // non-empty list.
            const auto details = m_bed->sim.simulator().requestsTo(QStringLiteral("GET"), path);
            QCOMPARE(details.size(), 1);
            QCOMPARE(details.first().query.queryItemValue(QStringLiteral("images")), QStringLiteral("true"));
        }

        auto* animation = app->find<LottieWidget>(QStringLiteral("terminalAnimation"));
        auto* form = app->find<QScrollArea>(QStringLiteral("terminalForm"));
        QVERIFY(animation->isValid());
        QTRY_VERIFY(animation->isPlaying());
        QVERIFY(app->find<AppPrefsView>(QStringLiteral("appPrefsView"))->isSideBySide());
        // mapTo() gives the position in window coordinates, however deeply the form is nested. In
        // a window 1024 wide the form must start at 511 or later; the one pixel allows for
        // rounding.
        QVERIFY(form->mapTo(&app->window(), QPoint()).x() >= app->window().width() / 2 - 1);
    }

    void stacksBelowTheExpandedWidth()
    {
        // 730 is the widest window that still stacks, so this tests the layout right at its limit.
        const auto app = open({}, 730, 900);
        auto* restaurants = app->find<QComboBox>(QStringLiteral("restaurantDropdown"));
        QTRY_COMPARE(restaurants->count(), 2);
        QVERIFY(!app->find<AppPrefsView>(QStringLiteral("appPrefsView"))->isSideBySide());
        auto* form = app->find<QScrollArea>(QStringLiteral("terminalForm"));
        auto* animation = app->find<LottieWidget>(QStringLiteral("terminalAnimation"));
        // The form must start below the animation's last pixel row: with an animation at y 0 and
        // 300 high, that row is 299 and a form at 300 passes. The positions are polled because the
        // layout may still be settling.
        QTRY_VERIFY(form->mapTo(&app->window(), QPoint()).y()
                    > animation->mapTo(&app->window(), QPoint()).y() + animation->height() - 1);
        QCOMPARE(form->mapTo(&app->window(), QPoint()).x(), 0);
    }

    // Stacked, the animation and the form share the height 3 to 5; side by
    // side, the width 1 to 1; 731 is the first width side by side.
    void partsShareTheSpace_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("730") << 730 << false;
        QTest::newRow("731") << 731 << true;
    }

    void partsShareTheSpace()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        const auto app = open({}, width, 1000);
        QTRY_COMPARE(app->find<QComboBox>(QStringLiteral("restaurantDropdown"))->count(), 2);
        // The box around the animation is measured here, not the animation widget itself. The x()
        // and y() used below are relative to the parent, so comparing them makes sense only while
        // the box and the form are siblings.
        auto* animation = app->find<QWidget>(QStringLiteral("terminalAnimationBox"));
        auto* form = app->find<QScrollArea>(QStringLiteral("terminalForm"));
        QVERIFY(animation && form);
        QCOMPARE(app->find<AppPrefsView>(QStringLiteral("appPrefsView"))->isSideBySide(), sideBySide);
        // Stacked, 3 to 5 is checked without division. Of 1000 pixels, 375 and 625 give 1875 -
        // 1875 = 0; one pixel off, 376 and 624, gives 1880 - 1872 = 8 and still passes; two pixels
        // off gives 16 and fails. Side by side, the widths may differ by one pixel, as an odd
        // width cannot be halved.
        const auto shared = [&] {
            if (sideBySide)
                return qAbs(animation->width() - form->width()) <= 1 && form->x() > animation->x()
                       && form->y() == animation->y();
            return form->y() >= animation->y() + animation->height() && form->width() == animation->width()
                   && qAbs(5 * animation->height() - 3 * form->height()) <= 8;
        };
        // Each arg() call fills the lowest marker left, so the calls must keep the order of %1 to
        // %8: size then position, for the animation and then for the form.
        QTRY_VERIFY2(shared(), qPrintable(QStringLiteral("animation %1x%2 at %3,%4; form %5x%6 at %7,%8")
                                              .arg(animation->width()).arg(animation->height())
                                              .arg(animation->x()).arg(animation->y()).arg(form->width())
                                              .arg(form->height()).arg(form->x()).arg(form->y())));
    }

    // A two-restaurant account: each restaurant is offered its own free
    // terminals and those of no restaurant ("Tableta"), never the other's.
    // A terminal chosen stays chosen while the next restaurant offers it.
    void theTerminalsOfferedAreTheChosenRestaurants_data()
    {
        // The last column, "kept", does two jobs: it is the text expected in the terminal box
        // after the switch of restaurant, and when it is empty the test ends there, because
        // nothing can be saved.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("firstOffered");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("secondOffered");
        QTest::addColumn<QString>("kept");
        QTest::newRow("its own terminal is dropped under the other")
            << "La Palapa Centro" << QStringList{"Caja 1", "Tableta"} << "Caja 1" << "La Palapa Norte"
            << QStringList{"Barra", "Tableta"} << "";
        QTest::newRow("the other way round")
            << "La Palapa Norte" << QStringList{"Barra", "Tableta"} << "Barra" << "La Palapa Centro"
            << QStringList{"Caja 1", "Tableta"} << "";
        QTest::newRow("a terminal of no restaurant is kept")
            << "La Palapa Centro" << QStringList{"Caja 1", "Tableta"} << "Tableta" << "La Palapa Norte"
            << QStringList{"Barra", "Tableta"} << "Tableta";
    }
    void theTerminalsOfferedAreTheChosenRestaurants()
    {
        QFETCH(QString, first);
        QFETCH(QStringList, firstOffered);
        QFETCH(QString, chosen);
        QFETCH(QString, second);
        QFETCH(QStringList, secondOffered);
        QFETCH(QString, kept);
        // The record names no restaurant, which is why both restaurants offer it, and it is not
        // active, which makes it free. It has to be inserted before open(), because the screen
        // loads its terminals on opening.
        m_bed->sim.simulator().data().insert(QStringLiteral("tpvs"),
                                             {{"name", "Tableta"}, {"active", false}});
        const auto app = open();
        auto* restaurants = app->find<QComboBox>(QStringLiteral("restaurantDropdown"));
        QTRY_COMPARE(restaurants->count(), 2);
        auto* tpvs = app->find<QComboBox>(QStringLiteral("tpvDropdown"));
        auto* proceed = app->find<QPushButton>(QStringLiteral("continueButton"));
        // Reads the entries in the order shown, so the comparisons check the order as well as the
        // content.
        const auto offered = [tpvs] {
            QStringList names;
            for (int i = 0; i < tpvs->count(); ++i)
                names << tpvs->itemText(i);
            return names;
        };

        chooseItem(restaurants, first);
        // The terminal box has to be shown before its entries are compared; choosing a restaurant
        // is what brings it up.
        QTRY_VERIFY(tpvs->isVisible());
        QCOMPARE(offered(), firstOffered);
        chooseItem(tpvs, chosen);
        QTRY_VERIFY(proceed->isEnabled());

        chooseItem(restaurants, second);
        // There is no wait after the second choice: the entries, the current text and the button
        // must already agree when chooseItem() returns. With "Caja 1" chosen under the first
        // restaurant and not offered by the second, the box has no current entry, its text is
        // empty and the button is disabled.
        QCOMPARE(offered(), secondOffered);
        QCOMPARE(tpvs->currentText(), kept);
        QCOMPARE(proceed->isEnabled(), !kept.isEmpty());
        if (kept.isEmpty())
            return;
        // The choice saved is the restaurant and the terminal shown.
        QTest::mouseClick(proceed, Qt::LeftButton);
        // The save runs through the event loop, and reaching the authenticated state marks its
        // end; the stored preferences are compared only after that.
        QTRY_COMPARE(app->auth().state().status, AuthenticationStatus::authenticated);
        QCOMPARE(app->auth().state().prefs.restaurant.name, second);
        QCOMPARE(app->auth().state().prefs.tpv.name, kept);
    }

    void missingRestaurantIsLeftOut()
    {
        // Only the detail read of restaurant 1 fails. The list itself still answers, so one
        // missing restaurant must not take the other with it.
        m_bed->sim.simulator().setFault(QStringLiteral("GET"), QStringLiteral("/restaurants/1"),
                                    SimFault::answer(404, {{"message", "Restaurante no encontrado"}}));
        const auto app = open();
        auto* restaurants = app->find<QComboBox>(QStringLiteral("restaurantDropdown"));
        // Waiting for the bar to go, not for a count, means that the entries are read from a
        // finished load.
        QTRY_VERIFY(!app->find<QProgressBar>(QStringLiteral("terminalLoadProgress"))->isVisible());
        QCOMPARE(restaurants->count(), 1);
        QCOMPARE(restaurants->itemText(0), QStringLiteral("La Palapa Norte"));
    }

    void noTerminalFreeLeavesContinueDisabled()
    {
        // An active terminal counts as taken. With these two active the chosen restaurant has none
        // left, and a restaurant without a terminal is not enough to continue.
        for (const qint64 id : {3, 5})
            m_bed->sim.simulator().data().update(QStringLiteral("tpvs"), id, {{"active", true}});
        const auto app = open();
        auto* restaurants = app->find<QComboBox>(QStringLiteral("restaurantDropdown"));
        QTRY_COMPARE(restaurants->count(), 2);
        chooseItem(restaurants, QStringLiteral("La Palapa Centro"));
        QCOMPARE(app->find<QComboBox>(QStringLiteral("tpvDropdown"))->count(), 0);
        QVERIFY(!app->find<QPushButton>(QStringLiteral("continueButton"))->isEnabled());
    }

    // A refused list shows the empty form quietly; an unreachable server says so.
    void failedLoadEndsTheLoading_data()
    {
        // "refusal" is the error text the server answers with, so it has no use in the unreachable
        // row. "messages" is the full list of snack messages expected, and it is empty when the
        // failure must stay quiet.
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("refused") << true << "Sin permiso" << QStringList();
        // Told by what happened, not by its words.
        QTest::newRow("refused in the words of a lost connection") << true << kConnectionErrorText << QStringList();
        QTest::newRow("unreachable") << false << QString() << QStringList{kConnectionErrorText};
    }

    void failedLoadEndsTheLoading()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, refusal);
        QFETCH(QStringList, messages);
        // The fault covers the list path alone. The unreachable row needs none, since its base URL
        // refuses the connection.
        if (reachable)
            m_bed->sim.simulator().setFault(QStringLiteral("GET"), QStringLiteral("/restaurants"),
                                        SimFault::answer(400, {{"error", refusal}}));
        const auto app = open(reachable ? QUrl() : SimulatorFixture::refusedBaseUrl());
        auto* progress = app->find<QProgressBar>(QStringLiteral("terminalLoadProgress"));
        QTRY_VERIFY(!progress->isVisible());
        QCOMPARE(app->find<QComboBox>(QStringLiteral("restaurantDropdown"))->count(), 0);
        QVERIFY(!app->find<QPushButton>(QStringLiteral("continueButton"))->isEnabled());
        QTRY_COMPARE(app->snackMessages(), messages);
    }

    void refusedActivationStoresNothingAndKeepsSaying()
    {
        // The {id} pattern makes the fault hold for whichever terminal is activated, so it need
        // not know the id of "Caja 1".
        m_bed->sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tpv/{id}"),
                                    SimFault::answer(409, {{"error", "El TPV ya está en uso"}}));
        const auto app = open();
        auto* restaurants = app->find<QComboBox>(QStringLiteral("restaurantDropdown"));
        QTRY_COMPARE(restaurants->count(), 2);
        chooseItem(restaurants, QStringLiteral("La Palapa Centro"));
        chooseItem(app->find<QComboBox>(QStringLiteral("tpvDropdown")), QStringLiteral("Caja 1"));
        auto* proceed = app->find<QPushButton>(QStringLiteral("continueButton"));
        QTest::mouseClick(proceed, Qt::LeftButton);

        // The message marks the end of the failed save, so the checks that follow can be made
        // without waiting.
        QTRY_COMPARE(app->snackMessages(), QStringList{QStringLiteral("El TPV ya está en uso")});
        QVERIFY(proceed->isVisible());
        QCOMPARE(app->auth().state().status, AuthenticationStatus::unauthenticated);
        QCOMPARE(app->router().location(), AppRoutes::appPrefs);
        // The preferences and the user are separate keys, so both are read: a save that stopped
        // half-way could leave just one of them.
        QVERIFY(QCoro::waitFor(app->store().loadLocal(QStringLiteral("app_prefs"))).isNull());
        QVERIFY(QCoro::waitFor(app->store().loadLocal(QStringLiteral("user"))).isNull());

        // The failure stays the state's until the next save: a new choice shows it again.
        chooseItem(restaurants, QStringLiteral("La Palapa Norte"));
        QTRY_COMPARE(app->snackMessages().size(), 2);
    }

    void unreachableSaveEndsWithItsFailure()
    {
        const auto app = open();
        auto* restaurants = app->find<QComboBox>(QStringLiteral("restaurantDropdown"));
        QTRY_COMPARE(restaurants->count(), 2);
        chooseItem(restaurants, QStringLiteral("La Palapa Centro"));
        chooseItem(app->find<QComboBox>(QStringLiteral("tpvDropdown")), QStringLiteral("Caja 1"));
        // Set after the choices, so that loading is untouched and only the activation hangs. With
        // no answer coming, the client's timeout is what ends the request, and 300 ms keeps it
        // well inside the five seconds QTRY_COMPARE waits by default.
        m_bed->sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tpv/{id}"), SimFault::noAnswer());
        app->registry().get<ApiClient>()->setTimeout(std::chrono::milliseconds(300));
        QTest::mouseClick(app->find<QPushButton>(QStringLiteral("continueButton")), Qt::LeftButton);
        // Checked straight after the click: the bar must appear as part of the click itself, and
        // the save cannot have ended yet because the server stays silent.
        QVERIFY(app->find<QProgressBar>(QStringLiteral("terminalSaveProgress"))->isVisible());
        QTRY_COMPARE(app->snackMessages(), QStringList{kConnectionErrorText});
        // By the time the message is out the bar must already be hidden, so there is no second
        // wait.
        QVERIFY(!app->find<QProgressBar>(QStringLiteral("terminalSaveProgress"))->isVisible());
        QCOMPARE(app->auth().state().status, AuthenticationStatus::unauthenticated);
    }
};

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTerminalChoice)
#include "test_terminal_choice.moc"
