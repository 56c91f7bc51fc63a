/*
 * Drives the kitchen devices controller, taken from a service registry as the module registers it,
 * against the simulated back office and a LocalStore in a temporary folder. Form tests use the
 * setters and submitForm() and read state() at once. The tests of the local copy put a list into
 * the store first, run one server operation through the controller, and then read the store again.
 * Controller and test get the same store from the registry, which is what makes the effect
 * visible.
 */
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "features/kitchen/kitchen_module.h"
#include "features/kitchen/presentation/devices/kitchen_devices_controller.h"
#include "model/records/typed_records.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"

#include <QTest>

namespace {

struct Fixture {
    // Members are destroyed in reverse order, so the registry and what it holds go before the
    // simulator and the folder.
    TempHome home;
    SimulatorFixture sim;
    ServiceRegistry registry;

    Fixture()
    {
        registerKitchenModule(registry);
        sim.registerInto(registry);
        sim.signIn();
        // The lambda keeps its own copy of the path, since it runs only when the store is first
        // asked for. Being a singleton, that store is the one both the controller and the helpers
        // below use.
        registry.registerLazySingleton<LocalStore>(
            [folder = home.path()](ServiceRegistry&) { return std::make_shared<LocalStore>(folder); });
    }

    std::shared_ptr<KitchenDevicesController> controller() { return registry.get<KitchenDevicesController>(); }

    // Writes the list past the controller, to give a test its starting point.
    void store(const QList<KitchenDevice>& devices)
    {
        runTask(registry.get<LocalStore>()->saveLocal(StoreKeys::kitchenDevices,
                                                      storedList<KitchenDeviceModel>(devices)));
    }

    // Keeps the stored order, which the tests compare as well. Nothing readable in the store gives
    // an empty list.
    QList<qint64> storedIds()
    {
        const BoxValue value = runTask(registry.get<LocalStore>()->loadLocal(StoreKeys::kitchenDevices));
        QList<qint64> ids;
        for (const KitchenDevice& d : storedEntities<KitchenDeviceModel>(value).value_or(QList<KitchenDevice>{}))
            ids.append(d.id);
        return ids;
    }
};

KitchenDevice stored(qint64 id)
{
    return KitchenDevice{id, QStringLiteral("Pantalla %1").arg(id), QStringLiteral("10.0.0.%1").arg(id), 1, {}};
}

PrintingGroup group(qint64 id)
{
    return PrintingGroup{id, QStringLiteral("Grupo %1").arg(id), {}};
}

} // namespace

// The kitchen devices' controller: its form rules and its keeping of the
// local copy, against the simulator.
class TestKitchenDevicesController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this once before the first test, so the records are registered before a fixture
    // stores or loads devices.
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void formIsValidOnlyWithBothInputs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");

        // Three characters is the shortest name that passes: "Bar" is accepted and "Ba" in the
        // next row is not.
        QTest::newRow("three characters and an address") << "Bar" << "192.168.1.40" << true;
        QTest::newRow("short name") << "Ba" << "192.168.1.40" << false;
        // Three spaces would satisfy the length rule, so a blank name has to be refused on its own
        // account.
        QTest::newRow("blank name") << "   " << "192.168.1.40" << false;
        QTest::newRow("blank address") << "Barra" << "  " << false;
        QTest::newRow("octet over 255") << "Barra" << "256.1.1.1" << false;
        QTest::newRow("text before the address") << "Barra" << "a1.2.3.4" << false;
        QTest::newRow("trailing point") << "Barra" << "1.2.3.4." << false;
        QTest::newRow("five octets") << "Barra" << "9.1.2.3.4" << false;
        QTest::newRow("host name") << "Barra" << "cocina.local" << false;
        // Read as octal by the system, "010" would reach another device.
        QTest::newRow("leading zeros") << "Barra" << "192.168.001.010" << false;
    }

    void formIsValidOnlyWithBothInputs()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(bool, valid);
        Fixture f;
        const auto c = f.controller();
        c->setName(name);
        c->setIpAddress(address);
        QCOMPARE(c->state().isValid, valid);
        // No printing group is chosen in this test and a valid form still passes, so submitForm()
        // does not check for one.
        c->submitForm();
        // The two names are close: validate is the status of a form that passed, validating that
        // of one that was held back.
        QCOMPARE(c->state().formStatus, valid ? SendFormStatus::validate : SendFormStatus::validating);
    }

    void togglingAGroupAgainMovesItToTheEnd()
    {
        Fixture f;
        const auto c = f.controller();
        // The selection goes from [1] to [1, 2], then to [2] when group 1 is taken out, and to [2,
        // 1] when it is added again at the end.
        c->togglePrintingGroup(group(1));
        c->togglePrintingGroup(group(2));
        c->togglePrintingGroup(group(1));
        c->togglePrintingGroup(group(1));
        QCOMPARE(c->state().selectedGroups, QList<PrintingGroup>({group(2), group(1)}));
    }

    void editedDeviceSavedUnchangedReachesValidate()
    {
        Fixture f;
        const auto c = f.controller();
        c->editDevice(stored(4));
        // editDevice() fills the inputs but leaves isValid false. submitForm() therefore has to
        // judge the inputs again, or a device saved without changes would be held back.
        QCOMPARE(c->state().isValid, false);
        QCOMPARE(c->state().nameInput.value(), QStringLiteral("Pantalla 4"));
        c->submitForm();
        QCOMPARE(c->state().formStatus, SendFormStatus::validate);
    }

    void localCopyFollowsTheServer_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QList<KitchenDevice>>("before");
        QTest::addColumn<QList<qint64>>("after");

        // The simulator gives a new device the next free id (3 with the demo seed).
        QTest::newRow("create appends") << "create" << QList<KitchenDevice>{stored(1)} << QList<qint64>{1, 3};
        // The server gives id 3, which the store already holds. The old entry goes and the new one
        // is appended, so [3, 1] becomes [1, 3] without a duplicate.
        QTest::newRow("create over an entry with its id") << "create" << QList<KitchenDevice>{stored(3), stored(1)}
                                                          << QList<qint64>{1, 3};
        QTest::newRow("create into nothing stored") << "create" << QList<KitchenDevice>{} << QList<qint64>{3};
        // Device 1 is taken out and its new version appended, so [1, 5] becomes [5, 1].
        QTest::newRow("update moves to the end") << "update" << QList<KitchenDevice>{stored(1), stored(5)}
                                                 << QList<qint64>{5, 1};
        // The server accepts the update, but a device that is not in the local copy is not added
        // to it.
        QTest::newRow("update of a device not stored") << "update" << QList<KitchenDevice>{stored(5)}
                                                       << QList<qint64>{5};
        QTest::newRow("delete") << "delete" << QList<KitchenDevice>{stored(1), stored(5)} << QList<qint64>{5};
        QTest::newRow("delete of a device not stored") << "delete" << QList<KitchenDevice>{stored(5)}
                                                       << QList<qint64>{5};
    }

    void localCopyFollowsTheServer()
    {
        QFETCH(QString, operation);
        QFETCH(QList<KitchenDevice>, before);
        QFETCH(QList<qint64>, after);
        Fixture f;
        f.store(before);
        const auto c = f.controller();
        // One set of inputs serves every row; the delete rows do not depend on it.
        c->setName(QStringLiteral("Pantalla nueva"));
        c->setIpAddress(QStringLiteral("10.1.1.1"));
        c->togglePrintingGroup(group(1));
        if (operation == QLatin1String("create")) {
            runTask(c->createKitchenDevice(1));
            QCOMPARE(c->state().formStatus, SendFormStatus::success);
        } else if (operation == QLatin1String("update")) {
            // Device 1 exists in the demo seed whatever the row put into the store, so the server
            // accepts the update even when the local copy lacks it.
            runTask(c->updateKitchenDevice(1, 1));
            QCOMPARE(c->state().formStatus, SendFormStatus::success);
        } else {
            runTask(c->deleteKitchenDevice(1, 1));
            QCOMPARE(c->state().deleteStatus, BlocDataStatus::success);
        }
        QCOMPARE(f.storedIds(), after);
    }

    void refusalsCarryTheServersText_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("fails");

        QTest::newRow("list 400") << "GET" << "/screen-devices/tpv/1" << 400 << true;
        QTest::newRow("create 400") << "POST" << "/screen-devices" << 400 << true;
        QTest::newRow("update 400") << "PUT" << "/screen-devices/1" << 400 << true;
        QTest::newRow("delete 400") << "DELETE" << "/screen-devices/1" << 400 << true;
        // The border of a refusal: with the same body, 400 is a failure and 399 still counts as
        // success.
        QTest::newRow("delete 399") << "DELETE" << "/screen-devices/1" << 399 << false;
    }

    void refusalsCarryTheServersText()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, fails);
        Fixture f;
        f.store({stored(1)});
        // Every row gets the same body, with the text under "error", so only the status can decide
        // between failure and success.
        f.sim.simulator().setFault(method, path, SimFault::answer(status, {{"error", "No permitido"}, {"data", QJsonObject{}}}));
        const auto c = f.controller();
        c->setName(QStringLiteral("Pantalla"));
        c->setIpAddress(QStringLiteral("10.1.1.1"));
        // Loading, deleting and saving report through three different fields of the state. They
        // are folded into one value here so that a single comparison serves all rows.
        BlocDataStatus outcome;
        if (method == QLatin1String("GET")) {
            runTask(c->loadKitchenDevices(1));
            outcome = c->state().status;
        } else if (method == QLatin1String("DELETE")) {
            runTask(c->deleteKitchenDevice(1, 1));
            outcome = c->state().deleteStatus;
        } else {
            if (method == QLatin1String("POST"))
                runTask(c->createKitchenDevice(1));
            else
                runTask(c->updateKitchenDevice(1, 1));
            // A save has no BlocDataStatus of its own. Any form status other than failure counts
            // as success here.
            outcome = c->state().formStatus == SendFormStatus::failure ? BlocDataStatus::failure : BlocDataStatus::success;
        }
        QCOMPARE(outcome, fails ? BlocDataStatus::failure : BlocDataStatus::success);
        if (fails) {
            QCOMPARE(c->state().message, QStringLiteral("No permitido"));
            // A refused operation must leave the one stored device as it was, for a list that was
            // refused as well as for a write.
            QCOMPARE(f.storedIds(), QList<qint64>{1});
        }
    }
};

QTEST_MAIN(TestKitchenDevicesController)
#include "test_kitchen_devices_controller.moc"
