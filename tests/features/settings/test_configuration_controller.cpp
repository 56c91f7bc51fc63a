/*
 * Checks the settings controller by running its tasks to completion with runTask() and then
 * comparing its state with what the local store holds and what the simulator was asked for. Each
 * test builds its own Fixture and puts records in the store or faults in the simulator before it
 * calls the load under test. Settings, payment methods and printers are read from the store here,
 * while printing groups are fetched from the simulator and then written to the store. A load that
 * fails must still leave the state and the store in agreement.
 */
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "features/settings/data/configuration_repository_impl.h"
#include "model/records/typed_records.h"
#include "features/settings/presentation/configuration_controller.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/settings_test_beds.h"

#include <QSignalSpy>
#include <QTest>

// The application-wide configuration over a real local store in a private
// folder and the simulator's printing groups.
class TestConfigurationController : public QObject {
    Q_OBJECT

    struct Fixture : ConfigurationTestBed {
        // Each call makes a new controller over the fixture's one repository, so a second
        // controller starts with fresh state but finds what the first one stored. In the tests the
        // fixture is declared first and therefore outlives its controllers.
        std::unique_ptr<ConfigurationController> controller() const
        {
            return std::make_unique<ConfigurationController>(GetSettings(repository), SaveSettings(repository),
                                                             GetPrinters(repository), RefreshPrinters(repository),
                                                             GetPrintingGroups(repository),
                                                             GetPaymentMethods(repository));
        }
    };

private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void startsLightAndTogglesThroughTheStore()
    {
        Fixture f;
        auto controller = f.controller();
        runTask(controller->loadSettings());
        QVERIFY(controller->state().settings.lightTheme);
        // The light scheme is a default and not a stored value: loading must not write it, so the
        // key is still empty until the first toggle.
        QVERIFY(runTask(f.store->loadLocal(StoreKeys::settings)).isNull());

        runTask(controller->toggleTheme());
        QVERIFY(!controller->state().settings.lightTheme);
        const BoxValue stored = runTask(f.store->loadLocal(StoreKeys::settings));
        // Comparing optionals makes a missing or unreadable record fail the comparison, with no
        // empty value dereferenced. The false is lightTheme.
        QCOMPARE(storedEntity<AppSettingsModel>(stored), std::optional(AppSettings{false}));

        // A new controller over the same store starts from the stored scheme.
        auto restarted = f.controller();
        runTask(restarted->loadSettings());
        QVERIFY(!restarted->state().settings.lightTheme);
    }

    void paymentMethods_data()
    {
        // "stored" tells an absent key from a stored empty list. Both leave the methods empty, but
        // the first is a failure and the second a success.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QList<PaymentMethod>>("methods");
        QTest::addColumn<BlocDataStatus>("status");
        QTest::newRow("absent key fails") << false << QList<PaymentMethod>{} << BlocDataStatus::failure;
        QTest::newRow("empty list") << true << QList<PaymentMethod>{} << BlocDataStatus::success;
        QTest::newRow("two methods") << true
                                     << QList<PaymentMethod>{{1, QStringLiteral("Efectivo")},
                                                             {2, QStringLiteral("Tarjeta")}}
                                     << BlocDataStatus::success;
    }

    void paymentMethods()
    {
        QFETCH(bool, stored);
        QFETCH(QList<PaymentMethod>, methods);
        QFETCH(BlocDataStatus, status);
        Fixture f;
        if (stored)
            runTask(f.store->saveLocal(StoreKeys::paymentMethods, storedList<PaymentMethodModel>(methods)));
        auto controller = f.controller();
        runTask(controller->loadPaymentMethods());
        QCOMPARE(controller->state().paymentMethodsStatus, status);
        QCOMPARE(controller->state().paymentMethods, methods);
        // The message stays empty in every row, so a missing key shows as a failed status without
        // any text.
        QCOMPARE(controller->state().message, QString());
    }

    void printersComeWithDetailedGroupsAndAreStored()
    {
        Fixture f;
        const QList<Printer> printers{Printer{.id = 4, .name = QStringLiteral("Cocina")}};
        runTask(f.store->saveLocal(StoreKeys::printers, storedList<PrinterModel>(printers)));
        auto controller = f.controller();
        runTask(controller->loadPrinters());
        QCOMPARE(controller->state().printersStatus, BlocDataStatus::success);
        QCOMPARE(controller->state().printers, printers);
        // This also guards the checks below: with no groups, the expected and the actual paths
        // would both be empty and would match without proving anything.
        QVERIFY(!controller->state().printingGroups.isEmpty());

        // One request for the list, then one per group, in list order.
        const auto list = f.sim.simulator().requestsTo(QStringLiteral("GET"), QStringLiteral("/printing-groups"));
        QCOMPARE(list.size(), 1);
        QStringList detailPaths;
        // The log keeps the requests in order. The trailing slash in the prefix leaves out the
        // list request, so a group with id 2 contributes "/printing-groups/2". A repeated, skipped
        // or reordered detail read makes the lists differ.
        for (const SimRequest& request : f.sim.simulator().requests())
            if (request.path.startsWith(QStringLiteral("/printing-groups/")))
                detailPaths.append(request.path);
        QStringList expected;
        for (const PrintingGroup& group : controller->state().printingGroups)
            expected.append(QStringLiteral("/printing-groups/%1").arg(group.id));
        QCOMPARE(detailPaths, expected);

        const BoxValue stored = runTask(f.store->loadLocal(StoreKeys::printingGroups));
        // A record that cannot be read becomes an empty list, which cannot equal the state's
        // groups, already known not to be empty.
        QCOMPARE(storedEntities<PrintingGroupModel>(stored).value_or(QList<PrintingGroup>{}),
                 controller->state().printingGroups);
    }

    void failingGroupsKeepPrinters_data()
    {
        QTest::addColumn<QString>("path");
        // The groups are all or nothing: failing the list or failing a detail read must give the
        // same result, with no groups in the state and none stored.
        QTest::newRow("group list answers 400") << QStringLiteral("/printing-groups");
        QTest::newRow("one group answers 400") << QStringLiteral("/printing-groups/{id}");
    }

    void failingGroupsKeepPrinters()
    {
        QFETCH(QString, path);
        Fixture f;
        runTask(f.store->saveLocal(StoreKeys::printers,
                                   storedList<PrinterModel>({Printer{.id = 1, .name = QStringLiteral("Barra")}})));
        f.sim.simulator().setFault(QStringLiteral("GET"), path,
                                   SimFault::answer(400, {{QStringLiteral("error"), QStringLiteral("No")}}));
        auto controller = f.controller();
        runTask(controller->loadPrinters());
        QCOMPARE(controller->state().printersStatus, BlocDataStatus::failure);
        // The stored printers are listed all the same, with the server's reason.
        QCOMPARE(controller->state().printers,
                 (QList<Printer>{Printer{.id = 1, .name = QStringLiteral("Barra")}}));
        QCOMPARE(controller->state().message, QStringLiteral("No"));
        QVERIFY(controller->state().printingGroups.isEmpty());
        // The store is checked as well as the state, so that a later start cannot pick up a
        // partial set of groups.
        QVERIFY(runTask(f.store->loadLocal(StoreKeys::printingGroups)).isNull());
    }

    void employeeChangesOnlyBySetEmployee()
    {
        Fixture f;
        auto controller = f.controller();
        QVERIFY(controller->state().employee.isEmpty());
        // The spy is attached after the controller is built and before the first change, so it
        // counts only what setEmployee() emits. Setting an equal employee again must not emit,
        // hence one signal for two calls.
        QSignalSpy spy(controller.get(), &ControllerBase::stateChanged);
        Employee ana;
        ana.id = 7;
        ana.name = QStringLiteral("Ana");
        ana.acceptPayments = true;
        controller->setEmployee(ana);
        controller->setEmployee(ana);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(controller->state().employee, ana);
    }
};

QTEST_MAIN(TestConfigurationController)
#include "test_configuration_controller.moc"
