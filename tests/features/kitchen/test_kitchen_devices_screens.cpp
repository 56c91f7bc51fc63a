/*
 * Works the kitchen screens page as a user would, with real widgets in a shown window over the
 * simulated back office. Each test builds a Screen, waits for the card of the seeded device, then
 * clicks and types in widgets found by object name. The results are read in several places: the
 * cards, the recorded snack bar texts, the toast, the requests the simulator received and the
 * device list in the local store. Loading and saving run through the event loop, so the tests wait
 * with QTRY macros before they look at what follows from them.
 */
#include "core/api/unsure_writes.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "features/kitchen/kitchen_module.h"
#include "features/kitchen/kitchen_routes.h"
#include "features/kitchen/presentation/devices/kitchen_devices_controller.h"
#include "features/kitchen/presentation/devices/kitchen_devices_view.h"
#include "model/records/typed_records.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/messages/toast_host.h"
#include "ui/widgets/dialog_answer_seam.h"
#include "support/kitchen_screen_listener.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"
#include "support/screen_lookup.h"

#include <QCheckBox>
#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The printing groups the configuration holds for the demo terminal.
QList<PrintingGroup> demoGroups()
{
    // The form's check boxes are named after these ids, so "kitchenDeviceGroup2" is "Barra".
    return {PrintingGroup{1, QStringLiteral("Cocina"), {}}, PrintingGroup{2, QStringLiteral("Barra"), {}},
            PrintingGroup{3, QStringLiteral("Postres"), {}}};
}

// The kitchen-screens view of terminal 1 of the demo back office, in a
// window with the message hosts of the root view.
struct Screen {
    TempHome home;
    SimulatorFixture sim;
    ServiceRegistry registry;
    // Declared after registry, sim and home, so the view inside it is destroyed while those still
    // exist.
    QWidget window;
    QStringList snacks;
    ToastHost* toasts = nullptr;
    int printerLoads = 0;

    Screen()
    {
        registerKitchenModule(registry);
        sim.registerInto(registry);
        sim.signIn();
        registry.registerLazySingleton<LocalStore>(
            [folder = home.path()](ServiceRegistry&) { return std::make_shared<LocalStore>(folder); });
        // Both hosts are children of window, which deletes them.
        auto* snackHost = new SnackBarHost(&window);
        // Keeps every text in the order shown, so a test can ask for the first, second or third
        // bar after the bar itself has gone. value(n) gives an empty string until that bar has
        // come, which lets QTRY_COMPARE poll for it.
        QObject::connect(snackHost, &SnackBarHost::barShown, &window, [this](const QString& m) { snacks << m; });
        toasts = new ToastHost(&window);
        // Terminal and printing groups come from these lambdas, so session and configuration can
        // stay null. Calls of loadPrinters are only counted.
        KitchenScreenHooks hooks{.terminalId = [] { return qint64(1); },
                                 .session = nullptr,
                                 .printingGroups = [] { return demoGroups(); },
                                 .loadPrinters = [this] { ++printerLoads; },
                                 .configuration = nullptr};
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(buildKitchenDevicesView(registry, hooks));
        window.resize(900, 700);
        // The window has to be shown: isVisible() is false for a widget whose window is not, and
        // the simulated clicks go to visible widgets.
        window.show();
    }

    template <typename T>
    T* find(const QString& name) const
    {
        // Searches the whole tree under window and gives null when no widget has that name and
        // type. Tests use the null to wait for something to appear or go.
        return window.findChild<T*>(name);
    }

    // Null while no form is open. Once a form has closed, pointers to its widgets must not be used
    // again; look them up in the next form.
    QDialog* form() const { return find<QDialog>(QStringLiteral("kitchenDeviceFormDialog")); }

    template <typename T>
    T* inForm(const QString& name) const
    {
        // Also null when no form is open, so a test waits for form() before it uses the result.
        return form() ? form()->findChild<T*>(name) : nullptr;
    }

    QLineEdit* formField(const QString& name) const { return inForm<QLineEdit>(name); }

    // The text under the field, while it is shown.
    std::optional<QString> fieldError(const QString& name) const
    {
        // The label is named after its field, as in "kitchenDeviceNameFieldError". A hidden label
        // counts as no error, whatever text it still holds.
        auto* error = inForm<QLabel>(name + QStringLiteral("Error"));
        if (!error || error->isHidden())
            return std::nullopt;
        return error->text();
    }

    QString toast() const { return toastText(*toasts); }

    // Reads the copy in the local store and not the cards. A value that cannot be read as devices
    // counts as an empty list.
    QList<KitchenDevice> stored()
    {
        const BoxValue value = runTask(registry.get<LocalStore>()->loadLocal(StoreKeys::kitchenDevices));
        return storedEntities<KitchenDeviceModel>(value).value_or(QList<KitchenDevice>{});
    }

    // Cards are named by device id, so card(1) looks for "kitchenDeviceCard1" and gives null once
    // that card is gone.
    QWidget* card(qint64 id) const { return find<QWidget>(QStringLiteral("kitchenDeviceCard%1").arg(id)); }
};

QJsonObject body(const SimRequest& request)
{
    // A body that is not a JSON object becomes an empty one and so fails the comparison with the
    // expected fields.
    return request.jsonObject().value_or(QJsonObject{});
}

} // namespace

// The kitchen-screens screens over the simulator, with real widgets.
class TestKitchenDevicesScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void listsTheTerminalsScreens()
    {
        Screen s;
        QVERIFY(s.sim.isReady());
        // The view starts loading on its own when it is built; the card appears once the answer
        // has been handled.
        QTRY_VERIFY(s.card(1));
        QCOMPARE(s.card(1)->findChild<QLabel*>(QStringLiteral("kitchenDeviceName"))->text(),
                 QStringLiteral("Pantalla cocina"));
        QCOMPARE(s.card(1)->findChild<QLabel*>(QStringLiteral("kitchenDeviceAddress"))->text(),
                 QStringLiteral("127.0.0.1"));
        // Only this terminal's screens; the copy the sender reads is written too.
        QVERIFY(!s.card(2));
        QCOMPARE(s.stored().size(), 1);
        QCOMPARE(s.printerLoads, 1);
        // Opening the page reads the list exactly once, for the terminal id given by the hook.
        QCOMPARE(s.sim.simulator().requestsTo(QStringLiteral("GET"), QStringLiteral("/screen-devices/tpv/1")).size(), 1);
    }

    void isThePageOfItsRoute()
    {
        Screen s;
        QVERIFY(s.sim.isReady());
        // The router lives as a child of its stack.
        const auto stack = std::make_unique<QStackedWidget>();
        auto* router = new AppRouter(stack.get(), [] { return AuthenticationStatus::authenticated; });
        // Only the terminal is given here; the other hooks keep their defaults, and the page must
        // be able to open that way.
        addKitchenRoutes(*router, s.registry, {.terminalId = [] { return qint64(1); }});
        router->go(AppRoutes::settingsKitchenDevices);
        QCOMPARE(router->currentPage()->objectName(), QStringLiteral("kitchenDevicesPage"));
        QCOMPARE(router->currentPage()->findChild<QLabel*>(QStringLiteral("appBarTitle"))->text(),
                 QStringLiteral("Pantallas de cocina"));
        // Looked up under the router's page, because the window of s holds a view of its own with
        // a card of the same name.
        QTRY_VERIFY(router->currentPage()->findChild<QWidget*>(QStringLiteral("kitchenDeviceCard1")));
    }

    void addsTestsEditsAndDeletesAScreen()
    {
        Screen s;
        QVERIFY(s.sim.isReady());
        // Stands in for the device at the other end. It has to be listening before the test button
        // is pressed.
        KitchenScreenListener screen;
        QVERIFY(screen.isListening());
        QTRY_VERIFY(s.card(1));

        // Add: saving needs a group first, then valid fields.
        QTest::mouseClick(s.find<QToolButton>(QStringLiteral("addKitchenDeviceButton")), Qt::LeftButton);
        QTRY_VERIFY(s.form());
        QCOMPARE(s.inForm<QLabel>(QStringLiteral("kitchenDeviceFormTitle"))->text(),
                 QStringLiteral("Agregar pantalla de cocina"));
        auto* save = s.inForm<QPushButton>(QStringLiteral("kitchenDeviceFormSave"));
        // With no group chosen, saving stops at the toast. The fields are not judged yet, so no
        // error stands under them.
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(s.toast(), QStringLiteral("Debe seleccionar al menos un grupo de impresión"));
        QCOMPARE(s.fieldError(QStringLiteral("kitchenDeviceNameField")), std::nullopt);
        // Group 2 is chosen before group 1 on purpose: the order is checked in the body of the
        // update further down.
        s.inForm<QCheckBox>(QStringLiteral("kitchenDeviceGroup2"))->click();
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(s.fieldError(QStringLiteral("kitchenDeviceNameField")), QStringLiteral("El campo es requerido"));
        QCOMPARE(s.fieldError(QStringLiteral("kitchenDeviceAddressField")), QStringLiteral("El campo es requerido"));

        // After the refused save the errors follow each keystroke, so the name's error goes
        // without another click on save.
        QTest::keyClicks(s.formField(QStringLiteral("kitchenDeviceNameField")), QStringLiteral("Bar"));
        // Two characters too many are typed after the listener's address. The backspaces below
        // take off "x" and then "9", which leaves the address itself.
        QTest::keyClicks(s.formField(QStringLiteral("kitchenDeviceAddressField")), screen.address() + QStringLiteral("9x"));
        QCOMPARE(s.fieldError(QStringLiteral("kitchenDeviceNameField")), std::nullopt);
        QCOMPARE(s.fieldError(QStringLiteral("kitchenDeviceAddressField")),
                 QStringLiteral("Ingrese una dirección válida"));
        QTest::keyClick(s.formField(QStringLiteral("kitchenDeviceAddressField")), Qt::Key_Backspace);
        QTest::keyClick(s.formField(QStringLiteral("kitchenDeviceAddressField")), Qt::Key_Backspace);
        QCOMPARE(s.fieldError(QStringLiteral("kitchenDeviceAddressField")), std::nullopt);

        // The test order goes to the address in the form, before any save.
        QTest::mouseClick(s.inForm<QPushButton>(QStringLiteral("kitchenDeviceTestButton")), Qt::LeftButton);
        // The order travels over a real connection, so the listener receives it only while the
        // event loop runs.
        QTRY_COMPARE(screen.messages().size(), 1);
        const QJsonObject test = QJsonDocument::fromJson(screen.messages().first()).object();
        QCOMPARE(test.value(QStringLiteral("id")).toInteger(), 1);
        QCOMPARE(test.value(QStringLiteral("name")).toString(), QStringLiteral("Orden de prueba"));
        QCOMPARE(test.value(QStringLiteral("products")).toArray().first().toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Producto de prueba"));
        QCOMPARE(s.sim.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/screen-devices")).size(), 0);

        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!s.form());
        const QList<SimRequest> created = s.sim.simulator().requestsTo(QStringLiteral("POST"), QStringLiteral("/screen-devices"));
        QCOMPARE(created.size(), 1);
        // tpvId is the hook's terminal id, and a group is sent as its id alone, without its name.
        QCOMPARE(body(created.first()),
                 QJsonObject({{"name", "Bar"}, {"idDevice", screen.address()}, {"tpvId", 1},
                              {"printingGroups", QJsonArray{QJsonObject{{"id", 2}}}}}));
        QTRY_COMPARE(s.snacks.value(0), QStringLiteral("Pantalla de cocina agregada"));
        hideCurrentSnackBar(&s.window); // the next bar need not wait out this one
        // The seeded screen and the new one. The new one is appended, so last() below is the
        // screen just added.
        QTRY_COMPARE(s.stored().size(), 2);
        const KitchenDevice added = s.stored().last();
        QCOMPARE(added.idDevice, screen.address());
        QTRY_VERIFY(s.card(added.id));

        // Edit: the form opens with the stored values; an unchanged address is sent again.
        QTest::mouseClick(s.card(added.id), Qt::LeftButton);
        QTRY_VERIFY(s.form());
        QCOMPARE(s.inForm<QLabel>(QStringLiteral("kitchenDeviceFormTitle"))->text(),
                 QStringLiteral("Editar pantalla de cocina"));
        QCOMPARE(s.formField(QStringLiteral("kitchenDeviceNameField"))->text(), QStringLiteral("Bar"));
        QVERIFY(s.inForm<QCheckBox>(QStringLiteral("kitchenDeviceGroup2"))->isChecked());
        QVERIFY(!s.inForm<QCheckBox>(QStringLiteral("kitchenDeviceGroup1"))->isChecked());
        // The cursor stands behind the stored text, so typing " fria" turns "Bar" into "Bar fria".
        QTest::keyClicks(s.formField(QStringLiteral("kitchenDeviceNameField")), QStringLiteral(" fria"));
        // Added to a selection that already holds group 2, so the body lists 2 before 1: groups
        // are sent in the order chosen, not by id.
        s.inForm<QCheckBox>(QStringLiteral("kitchenDeviceGroup1"))->click();
        // Looked up again, because save pointed into the dialog that has since closed.
        QTest::mouseClick(s.inForm<QPushButton>(QStringLiteral("kitchenDeviceFormSave")), Qt::LeftButton);
        QTRY_VERIFY(!s.form());
        const QString path = QStringLiteral("/screen-devices/%1").arg(added.id);
        const QList<SimRequest> updated = s.sim.simulator().requestsTo(QStringLiteral("PUT"), path);
        QCOMPARE(updated.size(), 1);
        QCOMPARE(body(updated.first()),
                 QJsonObject({{"name", "Bar fria"}, {"idDevice", screen.address()}, {"tpvId", 1},
                              {"printingGroups", QJsonArray{QJsonObject{{"id", 2}}, QJsonObject{{"id", 1}}}}}));
        QTRY_COMPARE(s.snacks.value(1), QStringLiteral("Pantalla de cocina actualizada"));
        hideCurrentSnackBar(&s.window); // the next bar need not wait out this one
        // An updated device moves to the end of the stored list, so it is still found with last().
        QTRY_COMPARE(s.stored().last().name, QStringLiteral("Bar fria"));

        // Delete, confirmed.
        ScopedDialogAnswer accept(DialogAnswer::accept);
        // The reload after the save may rebuild the cards, so the card is waited for and its
        // button looked up afresh.
        QTRY_VERIFY(s.card(added.id));
        QTest::mouseClick(s.card(added.id)->findChild<QToolButton*>(QStringLiteral("deleteKitchenDeviceButton")),
                          Qt::LeftButton);
        QTRY_COMPARE(s.snacks.value(2), QStringLiteral("Pantalla de cocina eliminada"));
        QCOMPARE(s.sim.simulator().requestsTo(QStringLiteral("DELETE"), path).size(), 1);
        QTRY_VERIFY(!s.card(added.id));
        QTRY_COMPARE(s.stored().size(), 1);
    }

    // While a delete runs the page is held with its progress shown; a
    // second tap on the trash button sends nothing.
    void aDeleteHoldsThePageAndIsSentOnce()
    {
        Screen s;
        QVERIFY(s.sim.isReady());
        // Answers the confirmation question for as long as it is in scope. It has to exist before
        // the trash button is clicked.
        ScopedDialogAnswer accept(DialogAnswer::accept);
        QTRY_VERIFY(s.card(1));
        const QString path = QStringLiteral("/screen-devices/1");
        // The simulator receives the request but keeps back its answer until releaseHeld(), which
        // holds the page in the deleting state while it is looked at.
        s.sim.simulator().holdAnswers(QStringLiteral("DELETE"), path);
        auto* trash = s.card(1)->findChild<QToolButton*>(QStringLiteral("deleteKitchenDeviceButton"));
        QTest::mouseClick(trash, Qt::LeftButton);
        // Once the request has arrived the delete is surely under way, so the progress bar and the
        // buttons can be checked without waiting.
        QTRY_COMPARE(s.sim.simulator().requestsTo(QStringLiteral("DELETE"), path).size(), 1);
        QVERIFY(s.find<QProgressBar>(QStringLiteral("kitchenDeviceDeleteProgress"))->isVisible());
        QVERIFY(!trash->isEnabled());
        QVERIFY(!s.find<QToolButton>(QStringLiteral("addKitchenDeviceButton"))->isEnabled());
        QTest::mouseClick(trash, Qt::LeftButton);
        // Gives a wrongly sent second request time to arrive; without the wait the count at the
        // end could miss it.
        QTest::qWait(100);

        s.sim.simulator().releaseHeld();
        QTRY_COMPARE(s.snacks.value(0), QStringLiteral("Pantalla de cocina eliminada"));
        QTRY_VERIFY(!s.card(1));
        QCOMPARE(s.sim.simulator().requestsTo(QStringLiteral("DELETE"), path).size(), 1);
        QVERIFY(!s.find<QProgressBar>(QStringLiteral("kitchenDeviceDeleteProgress"))->isVisible());
        // The page has to be released again after the delete, not just lose its card.
        QVERIFY(s.find<QToolButton>(QStringLiteral("addKitchenDeviceButton"))->isEnabled());
    }

    // A delete whose answer is lost is found out from the back office. When
    // the back office cannot be read either, the list says so and the screen
    // stays; the next delete reads first, finds it gone, and sends nothing.
    void aDeleteWhoseAnswerIsLostIsFoundOut()
    {
        Screen s;
        QVERIFY(s.sim.isReady());
        // Shortens the wait for an answer so that the lost one is given up quickly.
        s.sim.api()->setTimeout(std::chrono::milliseconds(300));
        ScopedDialogAnswer accept(DialogAnswer::accept);
        QTRY_VERIFY(s.card(1));
        const QString path = QStringLiteral("/screen-devices/1");
        // The answer is lost but the delete itself is carried out, which is why the second attempt
        // below finds the screen gone.
        s.sim.simulator().setFault(QStringLiteral("DELETE"), path, SimFault::closed());
        s.sim.simulator().setFault(QStringLiteral("GET"), QStringLiteral("/screen-devices/tpv/{tpvId}"),
                                   SimFault::closed());
        QTest::mouseClick(s.card(1)->findChild<QToolButton*>(QStringLiteral("deleteKitchenDeviceButton")),
                          Qt::LeftButton);
        QTRY_COMPARE(s.snacks.value(0), kUnknownOutcomeText);
        // Waits for the reading of the list to end. Checked earlier, the card could still be there
        // only because that read had not finished.
        QTRY_VERIFY(!s.find<QProgressBar>(QStringLiteral("kitchenDevicesProgress"))->isVisible());
        QVERIFY(s.card(1));

        // From here the list can be read again, which is what lets the next delete find out how
        // the first one ended.
        s.sim.simulator().clearFaults();
        hideCurrentSnackBar(&s.window);
        QTest::mouseClick(s.card(1)->findChild<QToolButton*>(QStringLiteral("deleteKitchenDeviceButton")),
                          Qt::LeftButton);
        QTRY_COMPARE(s.snacks.value(1), QStringLiteral("Pantalla de cocina eliminada"));
        QTRY_VERIFY(!s.card(1));
        // Still the one request from the first attempt: the second was settled by reading alone.
        QCOMPARE(s.sim.simulator().requestsTo(QStringLiteral("DELETE"), path).size(), 1);
        QTRY_VERIFY(s.stored().isEmpty());
    }

    // A save that failed may have been taken: the list is read again.
    void aFailedSaveReadsTheListAgain()
    {
        Screen s;
        QVERIFY(s.sim.isReady());
        QTRY_VERIFY(s.card(1));
        // Set once the first list is in, so the short limit does not apply to the opening of the
        // page.
        s.sim.api()->setTimeout(std::chrono::milliseconds(300));
        s.sim.simulator().setFault(QStringLiteral("POST"), QStringLiteral("/screen-devices"), SimFault::closed());
        // The fault on the list is limited to let a later read succeed. If it lasted, the new card
        // could never appear.
        s.sim.simulator().setFault(QStringLiteral("GET"), QStringLiteral("/screen-devices/tpv/{tpvId}"),
                                   SimFault::closed().after(1).times(1));
        QTest::mouseClick(s.find<QToolButton>(QStringLiteral("addKitchenDeviceButton")), Qt::LeftButton);
        QTRY_VERIFY(s.form());
        QTest::keyClicks(s.formField(QStringLiteral("kitchenDeviceNameField")), QStringLiteral("Barra fria"));
        QTest::keyClicks(s.formField(QStringLiteral("kitchenDeviceAddressField")), QStringLiteral("10.0.0.9"));
        // Without a group the save would stop at the toast and send nothing.
        s.inForm<QCheckBox>(QStringLiteral("kitchenDeviceGroup1"))->click();
        QTest::mouseClick(s.inForm<QPushButton>(QStringLiteral("kitchenDeviceFormSave")), Qt::LeftButton);
        QTRY_COMPARE(s.snacks.value(0), kUnknownOutcomeText);
        // The back office took it: the list read after the failure shows it.
        const auto created = s.sim.simulator().data().rows(QStringLiteral("screenDevices")).last().toObject();
        QCOMPARE(created.value("name").toString(), QStringLiteral("Barra fria"));
        // The id is taken from the back office's record, because the answer that would have
        // carried it was lost. The card can only come from a fresh read of the list.
        QTRY_VERIFY(s.card(created.value("id").toInteger()));
    }

    void deletingTheLastScreenLeavesTheNotice()
    {
        Screen s;
        QVERIFY(s.sim.isReady());
        ScopedDialogAnswer accept(DialogAnswer::accept);
        QTRY_VERIFY(s.card(1));
        // The seed gives this terminal a single screen, so deleting it empties the list.
        QTest::mouseClick(s.card(1)->findChild<QToolButton*>(QStringLiteral("deleteKitchenDeviceButton")), Qt::LeftButton);
        QTRY_VERIFY(!s.card(1));
        // isVisible() is called on the result of the lookup without a null check, so the notice
        // must exist under this name even before it is shown.
        QTRY_VERIFY(s.find<QWidget>(QStringLiteral("kitchenDevicesEmpty"))->isVisible());
        QCOMPARE(s.find<QLabel>(QStringLiteral("kitchenDevicesEmptyText"))->text(),
                 QStringLiteral("No se han registrado pantallas de cocina"));
    }

    void failedTestShowsItsToastAgainOnTheNextKeystroke()
    {
        Screen s;
        QVERIFY(s.sim.isReady());
        QTRY_VERIFY(s.card(1));
        QTest::mouseClick(s.find<QToolButton>(QStringLiteral("addKitchenDeviceButton")), Qt::LeftButton);
        QTRY_VERIFY(s.form());
        // Only the address is filled in. The test button works without a name or a group, which
        // saving would demand.
        QTest::keyClicks(s.formField(QStringLiteral("kitchenDeviceAddressField")), KitchenScreenListener::unusedAddress());
        QTest::mouseClick(s.inForm<QPushButton>(QStringLiteral("kitchenDeviceTestButton")), Qt::LeftButton);
        QTRY_COMPARE(s.toast(), QStringLiteral("Fallo de conexión con el dispositivo"));
        // Replaces the failure text, so the last check cannot pass on the toast that was already
        // there.
        s.toasts->show(QStringLiteral("otro aviso"), ToastLength::shortTime, std::nullopt);
        // The key goes to the name field, not the address: any change of the form while the failed
        // test stands brings its toast back.
        QTest::keyClicks(s.formField(QStringLiteral("kitchenDeviceNameField")), QStringLiteral("C"));
        // Compared at once, without waiting, so the toast has to be shown while the keystroke is
        // handled.
        QCOMPARE(s.toast(), QStringLiteral("Fallo de conexión con el dispositivo"));
    }

    void refusedSaveClosesTheFormWithTheServersText()
    {
        Screen s;
        QVERIFY(s.sim.isReady());
        // Applies to POST alone, so the list still loads and the card below appears.
        s.sim.simulator().setFault(QStringLiteral("POST"), QStringLiteral("/screen-devices"),
                                   SimFault::answer(400, {{"error", "El nombre ya existe"}}));
        QTRY_VERIFY(s.card(1));
        QTest::mouseClick(s.find<QToolButton>(QStringLiteral("addKitchenDeviceButton")), Qt::LeftButton);
        QTRY_VERIFY(s.form());
        // Group, name and address are all valid, so the form lets the save through and the refusal
        // comes from the server.
        s.inForm<QCheckBox>(QStringLiteral("kitchenDeviceGroup1"))->click();
        QTest::keyClicks(s.formField(QStringLiteral("kitchenDeviceNameField")), QStringLiteral("Cocina 2"));
        QTest::keyClicks(s.formField(QStringLiteral("kitchenDeviceAddressField")), QStringLiteral("10.0.0.20"));
        QTest::mouseClick(s.inForm<QPushButton>(QStringLiteral("kitchenDeviceFormSave")), Qt::LeftButton);
        // The form closes on a refused save too; what was typed is not kept open for another try.
        QTRY_VERIFY(!s.form());
        // Compares the whole list and not one entry, so the server's text must be the only bar: no
        // success message and no notice of an unknown outcome may come with it.
        QTRY_COMPARE(s.snacks, QStringList{QStringLiteral("El nombre ya existe")});
        // Just the seeded screen: the refused one must not get into the local copy.
        QCOMPARE(s.stored().size(), 1);
    }
};

QTEST_MAIN(TestKitchenDevicesScreens)
#include "test_kitchen_devices_screens.moc"
