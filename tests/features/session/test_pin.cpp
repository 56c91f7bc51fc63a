#include "support/run_task.h"
#include "support/session_store_fixture.h"

#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/theme/theme_style.h"
#include "features/session/pin_and_sync_module.h"
#include "features/session/pin/presentation/lock_overlay.h"
#include "ui/router/permission_ask.h"
#include "features/session/pin_and_sync_routes.h"
#include "ui/router/pin_route_argument.h"
#include "features/session/pin/presentation/pin_code_page.h"
#include "features/session/pin/presentation/pin_code_view.h"
#include "features/session/pin/presentation/pin_controller.h"
#include "features/session/pin/presentation/pin_dots.h"
#include "ui/router/resumed_access_guard.h"
#include "features/session/pin/presentation/shake_text.h"
#include "model/records/typed_records.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The name under which the credential store keeps the salt. A test reads it back to repeat a
// digest by itself.
const QString kPinSalt = PinDigester::kSaltKey;

// The PIN screen inside the real root view, over a real store, with the
// rest of the application reduced to what the PIN screen talks to: the
// current employee and a sale screen to land on.
struct PinScreenFixture {
    // Declared ahead of the registry and the app so that it is destroyed after them: the factories
    // registered in the constructor reach the stores through this member.
    SessionStoreFixture data;
    ServiceRegistry registry;
    // The status is fixed, so no sign-in has to run before a route is opened.
    PosApp app{[] { return AuthenticationStatus::authenticated; }};
    std::optional<Employee> currentEmployee;
    // Counts the calls rather than the distinct employees, so a test can prove that the callback
    // did not run at all.
    int currentEmployeeChanges = 0;

    PinScreenFixture()
    {
        registerPinAndSyncModule(registry);
        // Both factories hand out the stores owned by data. Employees saved with
        // data.storeEmployees are therefore the ones a PIN is checked against, and a salt made
        // during a check can be read from data.credentials().
        registry.registerLazySingleton<LocalStore>([this](ServiceRegistry&) { return data.store(); });
        registry.registerLazySingleton<CredentialStore>([this](ServiceRegistry&) { return data.credentials(); });
        addPinAndSyncRoutes(*app.router(), registry,
                            {.prefs = {}, .setCurrentEmployee = [this](const Employee& employee) {
                                 // Stands in for the session's own handling of a new employee: it
                                 // notes who was accepted and how often this happened.
                                 currentEmployee = employee;
                                 ++currentEmployeeChanges;
                             }});
        // A bare label is enough here, because the tests look at the route's location and at the
        // widget's identity, not at its content.
        app.router()->addRoute(AppRoutes::sale, [](const RouteRequest&) {
            auto* page = new QLabel(QStringLiteral("venta"));
            page->setObjectName(QStringLiteral("salePage"));
            return page;
        });
        // At 1000 the window is past the width of 731 from which layoutFollowsTheExpandedWidth
        // expects the logo and the keypad side by side. It is shown because focus and visibility
        // are checked later.
        app.resize(1000, 700);
        app.show();
    }

    AppRouter& router() { return *app.router(); }
    // Null when the current page is of another class, so it may be used only while a PIN screen is
    // on top.
    PinCodePage* pinPage() { return qobject_cast<PinCodePage*>(router().currentPage()); }

    // Taps the keypad of the current PIN screen.
    void tap(const QString& digits)
    {
        // The page is looked up again for each digit. "43" clicks pinKey4 and then pinKey3. The
        // digit that completes the PIN starts the check, so a caller must await the outcome after
        // this returns.
        for (QChar digit : digits) {
            auto* key = pinPage()->view()->findChild<QPushButton*>(QStringLiteral("pinKey") + digit);
            // A failed check is recorded and leaves this helper; it does not return from the
            // calling test.
            QVERIFY(key);
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }
};

} // namespace

// Lets the enum travel in a QVariant, as the role column of checkPermission_data needs. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(RolePermission)

class TestPin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loginWithPin_data();
    void loginWithPin();
    void checkPermission_data();
    void checkPermission();
    void storesOnlySaltedDigests();
    void firstAccessLeadsToSaleScreen();
    void hardwareKeys();
    void severalDigitsInOneKeyEventStopAtAFullPin();
    void failureShowsMessageUntilNextDigit();
    void permissionAsk_data();
    void permissionAsk();
    void permissionAskWithPermissionRunsAtOnce();
    void routeArguments_data();
    void routeArguments();
    void resumedAccessCannotBeBypassed();
    void minimiseAndRestoreAskForPin();
    void pauseClosesResumedScreen();
    void logoFollowsTheColourScheme_data();
    void logoFollowsTheColourScheme();
    void layoutFollowsTheExpandedWidth_data();
    void layoutFollowsTheExpandedWidth();
    void digestsEndOffTheCallingThreadInOrder();
};

void TestPin::loginWithPin_data()
{
    QTest::addColumn<bool>("storeList");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<qint64>("employeeId"); // 0: a failure
    QTest::addColumn<QString>("message");
    QTest::newRow("first employee") << true << "1111" << qint64(1) << "";
    QTest::newRow("later employee") << true << "2222" << qint64(2) << "";
    // Employees 3 and 4 both have 3333. The expected id 3 fixes that the order in the stored list
    // decides.
    QTest::newRow("shared pin gives the first") << true << "3333" << qint64(3) << "";
    QTest::newRow("unknown pin") << true << "9999" << qint64(0) << "PIN Incorrecto";
    // The PIN would be a valid one in the other rows. With no list stored the message differs from
    // that of a wrong PIN, so the two cases must stay distinct.
    QTest::newRow("nothing stored") << false << "1111" << qint64(0) << "No hay empleados registrados";
}

// Works on the controller without a screen: sets a whole PIN at once, runs the login to its end
// and reads the state it leaves.
void TestPin::loginWithPin()
{
    QFETCH(bool, storeList);
    QFETCH(QString, pin);
    QFETCH(qint64, employeeId);
    QFETCH(QString, message);
    PinScreenFixture f;
    if (storeList) {
        f.data.storeEmployees({employeeWithPin(1, "Ana", "1111"), employeeWithPin(2, "Beto", "2222"),
                               employeeWithPin(3, "Carla", "3333"), employeeWithPin(4, "Dario", "3333")});
    }
    auto controller = f.registry.get<PinController>();
    controller->setPin(pin);
    // Runs the coroutine to its end, which is why the state below can be compared without polling.
    runTask(controller->loginWithPin());
    const PinState& state = controller->state();
    // The entry is emptied after success and failure alike. A granted permission check differs: it
    // keeps the PIN.
    QVERIFY(state.pin.isEmpty());
    // Zero is free to mean failure because the employees stored above have the ids 1 to 4.
    if (employeeId) {
        QCOMPARE(state.loginStatus, BlocDataStatus::success);
        QVERIFY(state.employee);
        QCOMPARE(state.employee->id, employeeId);
        QVERIFY(state.message.isEmpty());
    } else {
        QCOMPARE(state.loginStatus, BlocDataStatus::failure);
        QCOMPARE(state.message, message);
        QVERIFY(!state.employee);
    }
}

void TestPin::checkPermission_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<RolePermission>("role");
    QTest::addColumn<QString>("message"); // empty: granted
    QTest::newRow("granted") << "1111" << RolePermission::acceptPayments << "";
    QTest::newRow("last flag") << "1111" << RolePermission::modifySettings << "";
    QTest::newRow("refused") << "2222" << RolePermission::acceptPayments << "Usuario sin permiso";
    // Ana holds two other permissions. Having some flags must not be enough; the requested one has
    // to be among them.
    QTest::newRow("other flag refused") << "1111" << RolePermission::viewCashClosing << "Usuario sin permiso";
    // Carla and Dario share 3333 and only Dario may accept payments. Carla comes first and has no
    // permission, so the answer is a refusal: the search must not go on to a later employee who
    // would qualify.
    QTest::newRow("shared pin: first decides") << "3333" << RolePermission::acceptPayments << "Usuario sin permiso";
    QTest::newRow("unknown pin") << "9999" << RolePermission::acceptPayments << "PIN Incorrecto";
}

// Checks a PIN against one permission. The result uses two status fields: a grant shows in
// permissionStatus, while a refusal and an unknown PIN both show in loginStatus together with a
// message.
void TestPin::checkPermission()
{
    QFETCH(QString, pin);
    QFETCH(RolePermission, role);
    QFETCH(QString, message);
    PinScreenFixture f;
    using P = RolePermission;
    // The order of this list matters, since the row with the shared PIN depends on Carla standing
    // before Dario.
    f.data.storeEmployees({employeeWithPin(1, "Ana", "1111", {P::acceptPayments, P::modifySettings}),
                           employeeWithPin(2, "Beto", "2222", {P::viewCashClosing}),
                           employeeWithPin(3, "Carla", "3333"),
                           employeeWithPin(4, "Dario", "3333", {P::acceptPayments})});
    auto controller = f.registry.get<PinController>();
    controller->setPin(pin);
    runTask(controller->checkPermission(role));
    const PinState& state = controller->state();
    if (message.isEmpty()) {
        QCOMPARE(state.permissionStatus, BlocDataStatus::success);
        QCOMPARE(state.pin, pin);
        // A grant must not look like a login, or the screen could take the person who gave the
        // permission for the new current employee.
        QCOMPARE(state.loginStatus, BlocDataStatus::initial);
    } else {
        QCOMPARE(state.loginStatus, BlocDataStatus::failure);
        QCOMPARE(state.message, message);
        QVERIFY(state.pin.isEmpty());
        // Leaves open which other value the status has after a refusal; what counts is that no
        // permission is reported.
        QVERIFY(state.permissionStatus != BlocDataStatus::success);
    }
}

// Checks what reaches the store for a PIN, then shows that the digest depends on the salt of the
// installation and stays the same for as long as that salt is kept.
void TestPin::storesOnlySaltedDigests()
{
    SessionStoreFixture data;
    data.storeEmployees({employeeWithPin(1, "Ana", "1111"), employeeWithPin(2, "Beto", "1111")});
    // Reads the list back through the store instead of reusing the objects passed in, so the
    // comparison is made on what was really saved.
    const QList<Employee> stored =
        *storedEntities<EmployeeModel>(runTask(data.store()->loadLocal(StoreKeys::employees)));
    QCOMPARE(stored.size(), 2);
    for (const Employee& employee : stored) {
        QVERIFY(!employee.pin.contains(QStringLiteral("1111")));
        // The digest is kept as text with two characters for each byte of the key.
        QCOMPARE(employee.pin.size(), 2 * PinDigester::kKeyBytes);
    }
    const std::optional<QString> salt = data.credentials()->value(kPinSalt);
    QVERIFY(salt);
    // The salt is stored as Base64 text, so it has to be decoded before its length in bytes can be
    // compared.
    QCOMPARE(QByteArray::fromBase64(salt->toLatin1()).size(), PinDigester::kSaltBytes);
    // Repeats the digest from the PIN and the stored salt alone. Equality shows that nothing else,
    // such as the employee's id, goes into it.
    QCOMPARE(stored.at(0).pin, PinDigester::digestWith(QStringLiteral("1111"), QByteArray::fromBase64(salt->toLatin1())));

    // Another installation (another salt) gives another digest of the same PIN.
    auto otherCredentials = std::make_shared<InMemoryCredentialStore>();
    PinDigester other(otherCredentials);
    QVERIFY(runTask(other.digest(QStringLiteral("1111"))) != stored.at(0).pin);
    // The same installation, even through a new digester, keeps its salt.
    PinDigester again(data.credentials());
    // Both digesters read one credential store. Were a new salt made for each digester, PINs saved
    // earlier would no longer match after a restart.
    QCOMPARE(runTask(again.digest(QStringLiteral("1111"))), stored.at(0).pin);
}

// Follows the first access from an opened route to the sale screen, with a tap for each digit.
void TestPin::firstAccessLeadsToSaleScreen()
{
    PinScreenFixture f;
    f.data.storeEmployees({employeeWithPin(7, "Ana", "4321")});
    f.router().go(AppRoutes::pinCode, QVariant()); // no argument: the first access
    QVERIFY(f.pinPage());
    QCOMPARE(f.pinPage()->type(), PinCodeScreenType::initialAccess);
    // There is nothing to go back to at the first access, so the button is absent. permissionAsk
    // expects the opposite for its own screen type.
    QVERIFY(!f.pinPage()->findChild<QToolButton*>(QStringLiteral("pinBack")));
    f.tap(QStringLiteral("4321"));
    QTRY_COMPARE(f.router().location(), AppRoutes::sale);
    // A depth of 1 means that the PIN screen was replaced and does not lie beneath the sale
    // screen, where going back would reach it.
    QCOMPARE(f.router().depth(), 1);
    QVERIFY(f.currentEmployee);
    QCOMPARE(f.currentEmployee->id, qint64(7));
}

// Types the same PIN with the keyboard, mixed with keys that must have no effect. The entry runs
// "43", "432", back to "43", "432" and at last "4321", which is checked without a Return.
void TestPin::hardwareKeys()
{
    PinScreenFixture f;
    f.data.storeEmployees({employeeWithPin(7, "Ana", "4321")});
    f.router().go(AppRoutes::pinCode, QVariantMap{{"type", "initialAccess"}});
    PinCodeView* view = f.pinPage()->view();
    // No click comes before this, so the view has to take the focus by itself for a keyboard to
    // work at once.
    QTRY_VERIFY(view->hasFocus());

    QTest::keyClick(view, Qt::Key_Backspace); // nothing to delete
    QTest::keyClicks(view, QStringLiteral("43a2")); // a letter is no digit
    QTest::keyClick(view, Qt::Key_Return); // three digits: nothing happens
    QCOMPARE(f.router().location(), AppRoutes::pinCode);
    // Takes the 2 away again. If the letter had been accepted, four characters would already have
    // been entered and a check started.
    QTest::keyClick(view, Qt::Key_Backspace);
    QTest::keyClick(view, Qt::Key_2);
    QTest::keyClick(view, Qt::Key_1, Qt::KeypadModifier); // the numeric pad counts too
    QTRY_COMPARE(f.router().location(), AppRoutes::sale);
    QCOMPARE(f.currentEmployee->id, qint64(7));
}

// Sends six digits in a single event. The first four make the valid PIN 4321 and the surplus 99
// must be dropped, neither spoiling that PIN nor counting as the start of another.
void TestPin::severalDigitsInOneKeyEventStopAtAFullPin()
{
    PinScreenFixture f;
    f.data.storeEmployees({employeeWithPin(7, "Ana", "4321")});
    f.router().go(AppRoutes::pinCode, QVariantMap{{"type", "initialAccess"}});
    PinCodeView* view = f.pinPage()->view();
    QTRY_VERIFY(view->hasFocus());

    // An input method can hand over more than one digit at once.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("432199"));
    // The event is built by hand because QTest::keyClicks would send one event for each character.
    QCoreApplication::sendEvent(view, &press);
    QTRY_COMPARE(f.router().location(), AppRoutes::sale);
    QCOMPARE(f.currentEmployee->id, qint64(7));
}

// Follows the text and the dots through two wrong PINs, with the return to the prompt between
// them.
void TestPin::failureShowsMessageUntilNextDigit()
{
    PinScreenFixture f;
    f.data.storeEmployees({employeeWithPin(7, "Ana", "4321")});
    f.router().go(AppRoutes::pinCode);
    auto* text = f.pinPage()->view()->findChild<ShakeText*>(QStringLiteral("pinMessage"));
    auto* dots = f.pinPage()->view()->findChild<PinDots*>(QStringLiteral("pinDots"));
    QCOMPARE(text->text(), PinCodeView::kPrompt);

    f.tap(QStringLiteral("12"));
    QCOMPARE(dots->filled(), 2);
    f.tap(QStringLiteral("34"));
    // The digits are now 1234, which belongs to nobody. The message appears after the digest has
    // ended, hence the wait.
    QTRY_COMPARE(text->text(), QStringLiteral("PIN Incorrecto"));
    QVERIFY(text->isShaking());
    // The failed entry is dropped, so the next digit starts a new PIN and needs no deleting first.
    QCOMPARE(dots->filled(), 0);
    // Drawn in the palette's error role, whichever scheme is shown.
    QCOMPARE(text->label()->foregroundRole(), QPalette::BrightText);

    f.tap(QStringLiteral("4"));
    // The first new digit takes the message away. This also matters for the next wait: it cannot
    // be met by the message left over from the first failure.
    QCOMPARE(text->text(), PinCodeView::kPrompt);
    QCOMPARE(dots->filled(), 1);
    // A fifth digit is ignored while four are entered.
    f.tap(QStringLiteral("999"));
    // The second entry is 4999, made of the single 4 and three nines.
    QTRY_COMPARE(text->text(), QStringLiteral("PIN Incorrecto"));
    QCOMPARE(f.currentEmployeeChanges, 0);
    QCOMPARE(f.router().location(), AppRoutes::pinCode);
}

void TestPin::permissionAsk_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("runs");
    QTest::newRow("granted") << "1111" << true;
    QTest::newRow("refused, then back") << "2222" << false;
    QTest::newRow("back without a PIN") << "" << false;
}

// Asks for a permission that the signed-in employee lacks, then ends the question with a suitable
// PIN, with a refused one followed by the back button, or with the back button alone.
void TestPin::permissionAsk()
{
    QFETCH(QString, pin);
    QFETCH(bool, runs);
    PinScreenFixture f;
    f.data.storeEmployees({employeeWithPin(1, "Ana", "1111", {RolePermission::viewAllReceipts}),
                           employeeWithPin(2, "Beto", "2222")});
    f.router().go(AppRoutes::sale);
    QWidget* sale = f.router().currentPage();
    // Beto has no permissions, so the action cannot run at once and the PIN screen has to open. In
    // the granted row Ana's PIN lets it run while Beto stays signed in.
    const Employee current = employeeWithPin(2, "Beto", "2222");
    int ran = 0;
    // The action counts its runs, which tells one run from two as well as from none.
    askPermission(sale, current, RolePermission::viewAllReceipts, [&ran] { ++ran; });
    QCOMPARE(f.router().location(), AppRoutes::pinCode);
    QCOMPARE(f.pinPage()->type(), PinCodeScreenType::permission);
    auto* back = f.pinPage()->findChild<QToolButton*>(QStringLiteral("pinBack"));
    QVERIFY(back);

    if (!pin.isEmpty())
        f.tap(pin);
    if (runs) {
        QTRY_COMPARE(f.router().location(), AppRoutes::sale);
    } else {
        if (!pin.isEmpty()) {
            auto* text = f.pinPage()->view()->findChild<ShakeText*>(QStringLiteral("pinMessage"));
            // Waits for the refusal before going back. Otherwise the click could come while the
            // PIN is still being checked, which would be another case.
            QTRY_COMPARE(text->text(), QStringLiteral("Usuario sin permiso"));
        }
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(f.router().location(), AppRoutes::sale);
    }
    // Compared without waiting: by the time the sale route is current again, the action must
    // already have run. A refused or abandoned question must leave it at 0.
    QCOMPARE(ran, runs ? 1 : 0);
    QCOMPARE(f.currentEmployeeChanges, 0); // the signed-in employee stays
}

// The employee passed in has the permission, so the action runs before askPermission returns and
// the depth stays at 1. No employee is stored, since no PIN is compared.
void TestPin::permissionAskWithPermissionRunsAtOnce()
{
    PinScreenFixture f;
    f.router().go(AppRoutes::sale);
    int ran = 0;
    askPermission(f.router().currentPage(), employeeWithPin(1, "Ana", "1111", {RolePermission::modifySettings}),
                  RolePermission::modifySettings, [&ran] { ++ran; });
    QCOMPARE(ran, 1);
    QCOMPARE(f.router().depth(), 1);
}

void TestPin::routeArguments_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<bool>("served");
    QTest::newRow("none") << QVariant() << true;
    QTest::newRow("resumed") << QVariant(QVariantMap{{"type", "resumedAccess"}}) << true;
    // Uses the helper that builds the argument, so that the names it writes and the names the
    // parser accepts cannot drift apart unnoticed.
    QTest::newRow("permission") << QVariant(permissionPinArgument(RolePermission::acceptPayments)) << true;
    // A permission screen without a role would have nothing to check the PIN against, so the
    // argument is refused as a whole and not served with a default.
    QTest::newRow("permission without role") << QVariant(QVariantMap{{"type", "permission"}}) << false;
    QTest::newRow("unknown role") << QVariant(QVariantMap{{"type", "permission"}, {"role", "everything"}}) << false;
    QTest::newRow("unknown type") << QVariant(QVariantMap{{"type", "admin"}}) << false;
    // The word is a valid type, but it has to come inside a map.
    QTest::newRow("not a map") << QVariant(QStringLiteral("permission")) << false;
}

void TestPin::routeArguments()
{
    QFETCH(QVariant, argument);
    QFETCH(bool, served);
    QCOMPARE(PinRouteArgument::parse(argument).has_value(), served);
}

// Locks the window over an open dialog and tries the usual ways of getting rid of a dialog. Only a
// wrong and then a right PIN follow, and the lock must outlast everything before the right one.
void TestPin::resumedAccessCannotBeBypassed()
{
    PinScreenFixture f;
    f.data.storeEmployees({employeeWithPin(5, "Ana", "5555")});
    f.router().go(AppRoutes::sale);
    ResumedAccessGuard guard(&f.app, &f.router());

    // A dialog left open when the window was minimised.
    auto* dialog = new QDialog(&f.app);
    // The dialog is opened with open(), which returns at once, unlike exec(); the test can go on
    // while the dialog is modal.
    dialog->setObjectName(QStringLiteral("openDialog"));
    dialog->open();
    QVERIFY(dialog->isVisible());

    // Calls the guard directly, without changing the window's state. minimiseAndRestoreAskForPin
    // covers the way from the window to the guard.
    guard.paused();
    guard.resumed();
    QCOMPARE(f.router().location(), AppRoutes::pinCode);
    QVERIFY(guard.pinShown());
    PinCodePage* page = f.pinPage();
    QCOMPARE(page->type(), PinCodeScreenType::resumedAccess);
    QVERIFY(!page->findChild<QToolButton*>(QStringLiteral("pinBack")));
    // A QPointer, because the overlay may be deleted along with its page once the PIN is accepted.
    // The check near the end takes either a deleted or a hidden overlay.
    QPointer<LockOverlay> overlay = page->overlay();
    QVERIFY(overlay);
    QTRY_VERIFY(overlay->isVisible());
    // It sits above the dialog: the newest modal window takes the input.
    QCOMPARE(QApplication::activeModalWidget(), overlay.data());

    // Nothing but a valid PIN closes it.
    overlay->close();
    QTest::keyClick(overlay, Qt::Key_Escape);
    QTest::keyClick(page, Qt::Key_Escape);
    // Besides close() and the Escape key, reject() is called directly, since it is the path by
    // which a QDialog is normally dismissed.
    overlay->reject();
    QVERIFY(overlay->isVisible());
    QCOMPARE(f.router().location(), AppRoutes::pinCode);
    f.tap(QStringLiteral("1234"));
    auto* text = page->view()->findChild<ShakeText*>(QStringLiteral("pinMessage"));
    QTRY_COMPARE(text->text(), QStringLiteral("PIN Incorrecto"));
    QVERIFY(overlay->isVisible());

    // Watched before the PIN is checked: the page may be gone by the time
    // the check has ended.
    QPointer<PinCodePage> gone = page;
    f.tap(QStringLiteral("5555"));
    QTRY_COMPARE(f.router().location(), AppRoutes::sale);
    QTRY_VERIFY(!overlay || !overlay->isVisible());
    QTRY_VERIFY(!gone);
    // The guard has to notice that its screen has ended; pauseClosesResumedScreen shows that this
    // flag follows the screen it opened.
    QTRY_VERIFY(!guard.pinShown());
    QCOMPARE(f.currentEmployee->id, qint64(5));
    QVERIFY(dialog->isVisible()); // the operator's dialog is still there
}

// Drives the guard through the state of the real window. Minimising only notes the pause and
// leaves the route alone; the PIN screen opens on the return.
void TestPin::minimiseAndRestoreAskForPin()
{
    PinScreenFixture f;
    f.router().go(AppRoutes::sale);
    ResumedAccessGuard guard(&f.app, &f.router());
    f.app.setWindowState(Qt::WindowMinimized);
    QVERIFY(guard.wasPaused());
    QCOMPARE(f.router().location(), AppRoutes::sale);
    f.app.setWindowState(Qt::WindowNoState);
    QTRY_COMPARE(f.router().location(), AppRoutes::pinCode);
    QCOMPARE(f.pinPage()->type(), PinCodeScreenType::resumedAccess);
}

// Counts screens through repeated pauses. The depth runs 1, 2, 1, 2 for the guard's own screens,
// so they do not pile up however often the window is minimised.
void TestPin::pauseClosesResumedScreen()
{
    PinScreenFixture f;
    f.router().go(AppRoutes::sale);
    ResumedAccessGuard guard(&f.app, &f.router());
    guard.resumed(); // no pause before: nothing
    QCOMPARE(f.router().depth(), 1);

    guard.paused();
    guard.resumed();
    QCOMPARE(f.router().depth(), 2);
    // Watches the first lock screen. It leaves the router at the pause but may be deleted later,
    // possibly after the second one has been opened.
    QPointer<QWidget> first = f.router().currentPage();
    guard.paused(); // the screen it opened goes...
    QCOMPARE(f.router().depth(), 1);
    guard.resumed(); // ...and the next return asks anew
    QCOMPARE(f.router().depth(), 2);
    QTRY_VERIFY(!first);
    QVERIFY(guard.pinShown()); // the old screen's end does not clear the new one

    // A lock screen the guard did not open is not closed by a pause.
    f.router().go(AppRoutes::sale);
    // Going to the sale route removes the guard's screen without a PIN, and the guard must
    // register that too before the next part begins.
    QTRY_VERIFY(!guard.pinShown());
    f.router().push(AppRoutes::pinCode, QVariantMap{{"type", "resumedAccess"}});
    guard.paused();
    // The sale page and the pushed screen remain, making 2. The next return adds the guard's own
    // screen on top, making 3.
    QCOMPARE(f.router().depth(), 2);
    guard.resumed();
    QCOMPARE(f.router().depth(), 3);
}

namespace {

QImage logoImage(const QString& path)
{
    // Scales the file with the same size constant and modes expected of the view, so that the
    // images can be compared pixel by pixel.
    return QPixmap(path).scaled(PinCodeView::kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
}

// Appends "pin=digest" to the list when the digest is ready. The digester and the PIN are taken by
// value so that they live on in the suspended coroutine; the list is a plain pointer and must
// outlive the task.
QCoro::Task<void> collectDigest(std::shared_ptr<PinDigester> digester, QString pin, QStringList* ended)
{
    const QString digest = co_await digester->digest(pin);
    ended->append(pin + u'=' + digest);
}

} // namespace

void TestPin::logoFollowsTheColourScheme_data()
{
    QTest::addColumn<bool>("light");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("otherLogo");
    const QString light = QStringLiteral(":/assets/img/app_logo.png");
    const QString dark = QStringLiteral(":/assets/img/app_logo_dark.png");
    QTest::newRow("light scheme") << true << light << dark;
    QTest::newRow("dark scheme") << false << dark << light;
}

// Opens the screen under one theme and switches to the other while it is shown. Running it from
// both sides covers the change in each direction.
void TestPin::logoFollowsTheColourScheme()
{
    QFETCH(bool, light);
    QFETCH(QString, logo);
    QFETCH(QString, otherLogo);
    // Were the two pictures alike, or both absent, the comparisons below would pass without
    // proving anything about the theme.
    QVERIFY(logoImage(logo) != logoImage(otherLogo));
    PinScreenFixture f;
    f.app.setLightTheme(light);
    f.router().go(AppRoutes::pinCode, QVariantMap{{"type", "initialAccess"}});
    auto* shown = f.pinPage()->view()->findChild<QLabel*>(QStringLiteral("pinLogo"));
    QVERIFY(shown);
    QTRY_COMPARE(shown->pixmap().toImage(), logoImage(logo));
    // A change of the setting while the screen is shown changes the logo.
    f.app.setLightTheme(!light);
    QTRY_COMPARE(shown->pixmap().toImage(), logoImage(otherLogo));
}

// The two rows sit on either side of the limit, so a shift of a single pixel is caught.
void TestPin::layoutFollowsTheExpandedWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sideBySide");
    QTest::newRow("730: stacked") << 730 << false;
    QTest::newRow("731: side by side") << 731 << true;
}

void TestPin::layoutFollowsTheExpandedWidth()
{
    QFETCH(int, width);
    QFETCH(bool, sideBySide);
    PinScreenFixture f;
    f.app.resize(width, 1200);
    f.router().go(AppRoutes::pinCode, QVariantMap{{"type", "initialAccess"}});
    PinCodeView* view = f.pinPage()->view();
    // The label's parent is measured, because the layout gives its share to the whole logo part
    // and not to the picture within it.
    QWidget* logoPart = view->findChild<QLabel*>(QStringLiteral("pinLogo"))->parentWidget();
    QWidget* keypad = view->findChild<QWidget*>(QStringLiteral("pinKeypad"));
    QVERIFY(logoPart && keypad);
    QTRY_VERIFY(keypad->isVisible() && keypad->height() > 0);
    // The geometries can be compared directly only while both parts have the same parent. For
    // stacked parts the height is shared 1 to 3, and one pixel of rounding in the logo part counts
    // three times: 301 and 900 give 903 - 900 = 3, which is still allowed.
    const auto laidOut = [&] {
        const QRect logo = logoPart->geometry();
        const QRect keys = keypad->geometry();
        if (sideBySide) // equal widths, the keypad on the right
            return keys.left() > logo.right() && keys.top() == logo.top() && qAbs(keys.width() - logo.width()) <= 1;
        // the keypad below, with 3 of 4 shares of the height
        return keys.top() > logo.bottom() && keys.width() == logo.width()
               && qAbs(keys.height() - 3 * logo.height()) <= 3;
    };
    QTRY_VERIFY2(laidOut(), qPrintable(QStringLiteral("logo part %1,%2 %3x%4; keypad %5,%6 %7x%8")
                                           .arg(logoPart->x()).arg(logoPart->y()).arg(logoPart->width())
                                           .arg(logoPart->height()).arg(keypad->x()).arg(keypad->y())
                                           .arg(keypad->width()).arg(keypad->height())));
}

// Starts six digests without waiting for any and checks that the caller is not held up, that they
// end in the order asked, and that the values are the same as those computed directly.
void TestPin::digestsEndOffTheCallingThreadInOrder()
{
    SessionStoreFixture data;
    const std::shared_ptr<PinDigester> digester = data.digester();
    const QString first = runTask(digester->digest(QStringLiteral("1000"))); // the salt is now known
    QStringList ended;
    QStringList asked;
    // Declared after the list the tasks write to, so the tasks are destroyed first.
    std::vector<QCoro::Task<void>> running;
    for (int i = 0; i < 6; ++i) {
        const QString pin = QString::number(1000 + i);
        asked << pin;
        running.push_back(collectDigest(digester, pin, &ended));
    }
    // Computed on this thread, every digest would have ended by now.
    QVERIFY(ended.isEmpty());
    // Waiting here runs the event loop, which lets the suspended coroutines continue and append
    // their results.
    QTRY_COMPARE(ended.size(), asked.size());
    QStringList order;
    for (const QString& entry : ended)
        order << entry.section(u'=', 0, 0);
    // The expected order is 1000 to 1005. The part before the equals sign is the PIN, as
    // collectDigest wrote it.
    QCOMPARE(order, asked);
    // The PIN 1000 was digested once before the batch, so the first entry also shows that running
    // several together does not change a value.
    QCOMPARE(ended.first(), QStringLiteral("1000=") + first);
    QCOMPARE(ended.first().section(u'=', 1), PinDigester::digestWith(QStringLiteral("1000"),
        QByteArray::fromBase64(data.credentials()->value(PinDigester::kSaltKey).value_or(QString()).toLatin1())));
}

QTEST_MAIN(TestPin)
#include "test_pin.moc"
