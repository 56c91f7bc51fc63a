/*
 * Opens a shift from the sale screen and follows the amount from the sheet's field to the request,
 * the simulator's table, the local store and the session. Each test builds a ShiftScreen, whose
 * terminal starts without a shift, so the closed view comes first. openSheetAndType then brings up
 * the sheet and press submits it. The work is asynchronous: tests wait for the sheet to go before
 * they read requests, rows and the stored choice. Faults set on the simulator before the press
 * give the refusals, a failed read-back and a request that gets no answer.
 */
#include "app/sale_screen_hooks_wiring.h"
#include "core/local_store/store_keys.h"
#include "core/state/app_scope.h"
#include "features/printing/presentation/printing_controller.h"
#include "features/sales/presentation/open_shift/open_shift_controller.h"
#include "features/sales/presentation/open_shift/open_shift_dialog.h"
#include "features/sales/presentation/open_shift/shift_closed_view.h"
#include "features/sales/presentation/screen/sale_page.h"
#include "features/sales/sale_routes.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/session/sync/presentation/sync_controller.h"
#include "features/settings/presentation/configuration_controller.h"
#include "model/records/typed_records.h"
#include "support/root_view_rig.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/screen_lookup.h"
#include "ui/messages/snack_bar.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/theme/theme_style.h"

#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

constexpr qint64 kTpv = 1; // "Caja principal" of the demo restaurant, no shift open

// The sale screen on "/" of a root view with the application-wide
// controllers, over the simulator (demo seed) and a local store holding the
// restaurant's catalogue and the terminal choice without a shift.
struct ShiftScreen : RootViewRig {
    // Null until the constructor reaches it. auth() goes through it, so it cannot be called before
    // then.
    AppScope* scope = nullptr;

    // The order counts: the catalogue and the preferences are stored first because reloadAppPrefs
    // reads them, and the controllers are provided before the routes whose hooks use the scope.
    // The view is shown last, when the session and the employee are in place.
    ShiftScreen()
    {
        f.storeCatalogue();
        // The empty shift id is what puts the sale page on its closed view, where every test here
        // begins.
        const AppPrefs prefs = SaleFixture::cashDesk(kTpv, std::nullopt);
        runTask(f.store->saveLocal(StoreKeys::appPrefs, storedValue<AppPrefsModel>(prefs)));

        scope = new AppScope(registry, app.get());
        scope->provide<AuthController>();
        scope->provide<ConfigurationController>();
        scope->provide<SyncController>();
        scope->provide<PrintingController>();
        scope->alias<PrintRequests, PrintingController>();
        runTask(auth().reloadAppPrefs());
        scope->read<ConfigurationController>()->setEmployee(SaleFixture::waiter());

        // The lambda keeps this and reads scope when it is called, so the screen object has to
        // stay where it is for as long as the routes may be built.
        addSaleRoutes(router(), registry, [this] { return saleScreenHooks(*scope, registry); });
        show();
    }

    AuthController& auth() { return *scope->read<AuthController>(); }

    // Null when no sheet is on screen, so the same call serves to wait for the sheet and to wait
    // for its end.
    OpenShiftDialog* dialog() const { return qobject_cast<OpenShiftDialog*>(visible(QStringLiteral("openShiftDialog"))); }

    // Opens the sheet and types the text into its amount field.
    OpenShiftDialog* openSheetAndType(const QString& text)
    {
        QWidget* button = nullptr;
        // The assignment inside the condition keeps the widget that the last poll found. Both
        // waits in this method give up after the default timeout and return null, so callers must
        // check the result before they use the sheet.
        if (!QTest::qWaitFor([&] { return (button = visible(QStringLiteral("openShiftFromSaleButton"))) != nullptr; }))
            return nullptr;
        QTest::mouseClick(qobject_cast<QPushButton*>(button), Qt::LeftButton);
        OpenShiftDialog* sheet = nullptr;
        if (!QTest::qWaitFor([&] { return (sheet = dialog()) != nullptr; }))
            return nullptr;
        // Sends key events instead of setting the text, so the field reacts as it does to a person
        // typing. An empty text sends no key and leaves the field untouched.
        QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("openShiftAmountField")), text);
        return sheet;
    }

    // A missing label and a hidden one both count as no message, whatever text the hidden one
    // holds.
    static QString fieldMessage(OpenShiftDialog* sheet)
    {
        auto* error = sheet->findChild<QLabel*>(QStringLiteral("openShiftAmountFieldError"));
        return error && error->isVisible() ? error->text() : QString();
    }

    // A mouse click has no effect on a disabled button. The test of refused amounts relies on it:
    // it presses and then expects no request.
    static void press(OpenShiftDialog* sheet)
    {
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("openShiftButton")), Qt::LeftButton);
    }

    // The requests received so far. Its size is what proves that a press sent exactly one, or
    // none.
    QList<SimRequest> opened() { return f.requestsTo(QStringLiteral("POST"), QStringLiteral("/shifts")); }

    // Reads the store and not the session, which tells a shift that was saved from one held just
    // in memory. Preferences must exist; the constructor saves them.
    std::optional<qint64> storedShiftId()
    {
        const BoxValue stored = runTask(f.store->loadLocal(StoreKeys::appPrefs));
        return storedEntity<AppPrefsModel>(stored).value().tpv.currentShiftId;
    }

    // Keeps the rows of this terminal alone, so shifts of other terminals in the table do not
    // disturb the counts.
    QJsonArray terminalShifts()
    {
        QJsonArray shifts;
        for (const QJsonValue& shift : f.sim.simulator().data().rows(QStringLiteral("shifts"))) {
            if (shift.toObject().value(QStringLiteral("tpvId")).toInteger() == kTpv)
                shifts.append(shift);
        }
        return shifts;
    }
};

} // namespace

class TestOpenShiftFromSale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // message is what the field shows before the press, and sent is the startAmount that the
    // request must carry.
    void theAmountTypedOpensTheShift_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("sent");
        QTest::newRow("empty counts as 0") << QString() << QString() << 0.0;
        // Blanks are an empty field: 0, and no "required" message.
        QTest::newRow("blanks count as 0") << "   " << QString() << 0.0;
        QTest::newRow("the largest amount") << "999999.99" << QString() << 999999.99;
        // This message is a warning that does not hold anything back: two digits leave it under
        // the field, yet the press opens the shift with 50. The messages in the table of refused
        // amounts also disable the button.
        QTest::newRow("too short still opens") << "50" << "Ingresa un valor mayor a 3 caracteres" << 50.0;
        QTest::newRow("three digits") << "500" << QString() << 500.0;
        QTest::newRow("cents") << "1250.75" << QString() << 1250.75;
    }

    void theAmountTypedOpensTheShift()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(double, sent);
        ShiftScreen s;
        QVERIFY(s.f.sim.isReady());
        OpenShiftDialog* sheet = s.openSheetAndType(typed);
        QVERIFY(sheet);
        QCOMPARE(ShiftScreen::fieldMessage(sheet), message);
        // Typing must change nothing behind the sheet: until the press, the closed view stays and
        // the catalogue is absent.
        QVERIFY(s.visible(QStringLiteral("shiftClosedView")));
        QVERIFY(!s.visible(QStringLiteral("catalogPages")));

        ShiftScreen::press(sheet);
        // By the time the sheet has gone, the request, the new row and the stored id are all
        // expected to be in place, so the checks on them do not wait again.
        QTRY_VERIFY(!s.dialog());
        QCOMPARE(s.opened().size(), 1);
        const QJsonObject body = s.opened().first().jsonObject().value();
        QCOMPARE(body.value("startAmount").toDouble(), sent);
        QVERIFY(body.value("startAmount").isDouble());
        QCOMPARE(body.value("employeeId").toInteger(), SaleFixture::kEmployee);
        QCOMPARE(body.value("restaurantId").toInteger(), SaleFixture::kRestaurant);
        QCOMPARE(body.value("tpvId").toInteger(), kTpv);

        const QJsonArray shifts = s.terminalShifts();
        QCOMPARE(shifts.size(), 1);
        // The id comes from the simulator's row, so the stored one is compared with what the
        // server side really created.
        const qint64 id = shifts.first().toObject().value("id").toInteger();
        QCOMPARE(s.storedShiftId(), std::optional<qint64>(id));
        // The session reads the choice again and the catalogue takes the view's place.
        QTRY_COMPARE(s.auth().state().prefs.tpv.currentShiftId, std::optional<qint64>(id));
        // Saving the shift must change just the shift id. The restaurant's name shows that the
        // rest of the preferences survived.
        QCOMPARE(s.auth().state().prefs.restaurant.name, QStringLiteral("La Cazuela de Doña Lupe"));
        QTRY_VERIFY(s.visible(QStringLiteral("catalogPages")));
        QVERIFY(!s.visible(QStringLiteral("shiftClosedView")));
        QVERIFY(s.snacks.isEmpty());
    }

    void anAmountThatIsNoCashIsNeverSent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "abc" << "Solo puedes ingresar números";
        // The minus sign is read as part of a number, so the message is about the value and not
        // about the characters.
        QTest::newRow("negative") << "-500" << "Ingresa un valor mayor a 0.0";
        QTest::newRow("exponent") << "1e3" << "Solo puedes ingresar números";
        QTest::newRow("comma decimal") << "40,5" << "Solo puedes ingresar números";
        // One cent above the largest amount that is accepted, 999999.99.
        QTest::newRow("a million") << "1000000" << "El monto no puede ser mayor a $999,999.99";
        // A number of this length does not fit in 64 bits, yet the message must be the one about
        // the limit and not the one for bad text.
        QTest::newRow("twenty digits") << "99999999999999999999" << "El monto no puede ser mayor a $999,999.99";
        QTest::newRow("trailing point") << "500." << "Solo puedes ingresar números";
    }

    void anAmountThatIsNoCashIsNeverSent()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ShiftScreen s;
        OpenShiftDialog* sheet = s.openSheetAndType(typed);
        QVERIFY(sheet);
        QCOMPARE(ShiftScreen::fieldMessage(sheet), message);
        // The button stays disabled while the refusal shows; the sheet stays open with its message.
        auto* open = sheet->findChild<QPushButton*>(QStringLiteral("openShiftButton"));
        QVERIFY(open->isVisible());
        QVERIFY(!open->isEnabled());
        // Pressed on purpose while disabled: the sheet, its message and the list of requests must
        // all stay as they were.
        ShiftScreen::press(sheet);
        // Comparing pointers shows that this is still the same sheet and not a new one opened in
        // its place.
        QCOMPARE(s.dialog(), sheet);
        QCOMPARE(ShiftScreen::fieldMessage(sheet), message);
        QVERIFY(s.opened().isEmpty());

        // A correction opens it.
        auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("openShiftAmountField"));
        // keyClicks adds to the text already there, so the refused amount has to go first.
        field->clear();
        QTest::keyClicks(field, QStringLiteral("800"));
        QCOMPARE(ShiftScreen::fieldMessage(sheet), QString());
        ShiftScreen::press(sheet);
        QTRY_VERIFY(!s.dialog());
        // One request in all, so the press made while the button was disabled left nothing to be
        // sent later.
        QCOMPARE(s.opened().size(), 1);
        QCOMPARE(s.opened().first().jsonObject().value().value("startAmount").toDouble(), 800.0);
    }

    void theBackButtonClosesWithoutOpening()
    {
        ShiftScreen s;
        // Set up after the constructor has loaded the preferences, so it counts just the changes
        // made from here on.
        QSignalSpy sessionChanges(&s.auth(), &ControllerBase::stateChanged);
        OpenShiftDialog* sheet = s.openSheetAndType(QStringLiteral("500"));
        QVERIFY(sheet);
        QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("openShiftBack")), Qt::LeftButton);
        QTRY_VERIFY(!s.dialog());
        QVERIFY(s.opened().isEmpty());
        QCOMPARE(sessionChanges.size(), 0);
        QVERIFY(s.visible(QStringLiteral("shiftClosedView")));

        // A new sheet starts empty.
        OpenShiftDialog* again = s.openSheetAndType(QString());
        QVERIFY(again);
        // No key was typed into this second sheet, so the field holds what it started with. The
        // 500 of the first one must not come back.
        QCOMPARE(again->findChild<QLineEdit*>(QStringLiteral("openShiftAmountField"))->text(), QString());
    }

    void aRefusalClosesTheSheetAndShowsItsTextInRed_data()
    {
        QTest::addColumn<bool>("shiftAlreadyOpen");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown");
        // status and answer are not used in this row. The refusal comes from the simulator itself,
        // which finds a shift already open for the terminal.
        QTest::newRow("terminal already has a shift")
            << true << 0 << QJsonObject() << "La terminal ya tiene un turno abierto";
        // The text under "error" is shown word for word, for a refusal (400) as for a server error
        // (500).
        QTest::newRow("refused under error") << false << 400 << QJsonObject{{"error", "Caja bloqueada"}}
                                             << "Caja bloqueada";
        QTest::newRow("server error") << false << 500 << QJsonObject{{"error", "Fallo interno"}} << "Fallo interno";
        // No usable text: the sheet still ends, with a message of its own.
        QTest::newRow("no text") << false << 503 << QJsonObject{{"status", 503}} << QString();
    }

    void aRefusalClosesTheSheetAndShowsItsTextInRed()
    {
        QFETCH(bool, shiftAlreadyOpen);
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        ShiftScreen s;
        // The open shift exists in the simulator's table and not in the local preferences, so the
        // screen still offers to open one and the server is the first to object.
        if (shiftAlreadyOpen)
            s.f.sim.simulator().data().insert(QStringLiteral("shifts"), {{"restaurantId", SaleFixture::kRestaurant},
                                                                        {"tpvId", kTpv},
                                                                        {"employeeId", 1},
                                                                        {"startAmount", "0.00"},
                                                                        {"status", "OPEN"}});
        else
            s.f.sim.simulator().setFault("POST", "/shifts", SimFault::answer(status, answer));
        // Counted after the insert: 1 in the row with an open shift, 0 in the others. The refusal
        // must leave the number as it is.
        const qsizetype shiftsBefore = s.terminalShifts().size();

        OpenShiftDialog* sheet = s.openSheetAndType(QStringLiteral("500"));
        QVERIFY(sheet);
        ShiftScreen::press(sheet);
        QTRY_VERIFY(!s.dialog());
        // Waited for separately, since the sheet may be gone before the message is recorded.
        QTRY_COMPARE(s.snacks.size(), 1);
        if (shown.isEmpty())
            QVERIFY(!s.snacks.first().isEmpty());
        else
            QCOMPARE(s.snacks.first(), shown);
        // Builds a second error bar with the same text just to learn its background colour, then
        // looks for that colour in the style of the bar on screen.
        const SnackBar red = buildErrorSnackBar(s.app.get(), s.snacks.first());
        QFrame* bar = s.app->snackBars()->currentBar();
        QVERIFY(bar);
        QVERIFY(bar->styleSheet().contains(ThemeStyle::css(*red.background)));

        QCOMPARE(s.terminalShifts().size(), shiftsBefore);
        // Nothing is stored after a refusal, not even the shift that the server already has for
        // this terminal in the first row.
        QCOMPARE(s.storedShiftId(), std::optional<qint64>());
        QVERIFY(s.visible(QStringLiteral("shiftClosedView")));
        QVERIFY(!s.visible(QStringLiteral("catalogPages")));
    }

    void aFailedReadBackStillStoresTheOneShiftOpened()
    {
        ShiftScreen s;
        // The POST goes through and the GET that reads the new shift afterwards fails, so the
        // shift exists although its details never arrive.
        s.f.sim.simulator().setFault("GET", "/shifts/{id}", SimFault::answer(404, {{"message", "Turno no encontrado"}}));
        OpenShiftDialog* sheet = s.openSheetAndType(QStringLiteral("300"));
        QVERIFY(sheet);
        ShiftScreen::press(sheet);
        QTRY_VERIFY(!s.dialog());
        // Proves that the read-back was tried. Without it the fault would play no part and the
        // test would show nothing.
        QCOMPARE(s.f.requestsTo("GET", QStringLiteral("/shifts/%1").arg(s.terminalShifts().first()["id"].toInteger())).size(), 1);

        // The shift is the terminal's: no second one can be opened from here.
        const QJsonArray shifts = s.terminalShifts();
        QCOMPARE(shifts.size(), 1);
        const qint64 id = shifts.first().toObject().value("id").toInteger();
        QCOMPARE(s.storedShiftId(), std::optional<qint64>(id));
        // The stored id is enough for the catalogue to take over, in spite of the 404. Staying on
        // the closed view would offer the button again and invite a second shift.
        QTRY_VERIFY(s.visible(QStringLiteral("catalogPages")));
        QVERIFY(!s.visible(QStringLiteral("openShiftFromSaleButton")));
        QVERIFY(s.snacks.isEmpty());
        QCOMPARE(s.opened().size(), 1);
    }

    void everySessionChangeReadsThePrintersAndPaymentMethodsAgain()
    {
        ShiftScreen s;
        auto config = s.scope->read<ConfigurationController>();
        // The first read must be over before the lists are saved. If it were still running, it
        // could pick them up itself and the checks below would pass without any second read.
        QTRY_VERIFY(config->state().printersStatus != BlocDataStatus::loading
                    && config->state().printersStatus != BlocDataStatus::initial);
        QVERIFY(config->state().printers.isEmpty());

        Printer bar;
        bar.id = 3;
        bar.name = QStringLiteral("Barra");
        PaymentMethod card;
        card.id = 2;
        card.name = QStringLiteral("Tarjeta");
        // Written straight to the store, past the controller, so its state can change only by
        // reading again.
        runTask(s.f.store->saveLocal(StoreKeys::printers, storedList<PrinterModel>({bar})));
        runTask(s.f.store->saveLocal(StoreKeys::paymentMethods, storedList<PaymentMethodModel>({card})));
        // Opening the shift changes the session: the screen reads both lists again.
        OpenShiftDialog* sheet = s.openSheetAndType(QStringLiteral("500"));
        QVERIFY(sheet);
        ShiftScreen::press(sheet);
        QTRY_VERIFY(config->state().printers == QList<Printer>{bar});
        QTRY_VERIFY(config->state().paymentMethods == QList<PaymentMethod>{card});

        // And again with the next change, whatever brings it.
        bar.name = QStringLiteral("Barra 2");
        runTask(s.f.store->saveLocal(StoreKeys::printers, storedList<PrinterModel>({bar})));
        // Starts from the session's own preferences, so the open shift is kept and the terminal's
        // new name is the one difference that the reload brings.
        AppPrefs prefs = s.auth().state().prefs;
        prefs.tpv.name = QStringLiteral("Caja 1");
        runTask(s.f.store->saveLocal(StoreKeys::appPrefs, storedValue<AppPrefsModel>(prefs)));
        runTask(s.auth().reloadAppPrefs());
        QTRY_VERIFY(config->state().printers == QList<Printer>{bar});
    }

    void theSheetCannotBeLeftWhileOpening()
    {
        ShiftScreen s;
        // The request stays pending, which holds the sheet in its submitting state for as long as
        // the test examines it.
        s.f.sim.simulator().setFault("POST", "/shifts", SimFault::noAnswer());
        OpenShiftDialog* sheet = s.openSheetAndType(QStringLiteral("500"));
        QVERIFY(sheet);
        ShiftScreen::press(sheet);
        QTRY_COMPARE(sheet->controller()->state().status, SendFormStatus::submitting);
        QVERIFY(sheet->findChild<QProgressBar*>(QStringLiteral("openShiftProgress"))->isVisible());
        // The progress bar stands in for the button while the request is out, so a second press
        // has nothing to hit.
        QVERIFY(!sheet->findChild<QPushButton*>(QStringLiteral("openShiftButton"))->isVisible());
        QVERIFY(!sheet->findChild<QToolButton*>(QStringLiteral("openShiftBack"))->isEnabled());
        // Two ways out of a dialog are tried, the Escape key and a direct call to reject().
        // Neither may hide the sheet or replace it.
        QTest::keyClick(sheet, Qt::Key_Escape);
        sheet->reject();
        QCOMPARE(s.dialog(), sheet);
        // The screen goes away with the request still out: nothing is left to crash.
    }
};

QTEST_MAIN(TestOpenShiftFromSale)
#include "test_open_shift_from_sale.moc"
