/*
 * Runs the create, update and delete use cases against a simulated back office and a real local
 * store, and checks both sides: the JSON body that was sent and the printer list that is stored
 * afterwards. The drafts stand for a filled-in form, while printers written directly to the store
 * set up what the terminal already knew. A change shows in the stored list only once the back
 * office has accepted it; a refusal must leave the list exactly as it was. The tests make their
 * own fixture, so no stored list passes from one test or data row to the next.
 */
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "features/settings/data/configuration_repository_impl.h"
#include "features/settings/domain/usecases/create_printer.h"
#include "features/settings/domain/usecases/delete_printer.h"
#include "features/settings/domain/usecases/update_printer.h"
#include "model/records/typed_records.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/settings_test_beds.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The category has a colour on purpose: the create test expects the stored group to come back
// without it, which a colourless category could not show.
PrintingGroup kitchenGroup()
{
    return {1, QStringLiteral("Cocina"), {Category{1, QStringLiteral("Entradas"), QStringLiteral("#FF0000")}}};
}

PrinterDraft networkDraft()
{
    return PrinterDraft{.name = QStringLiteral("Cocina nueva"),
                        .connectionType = PrinterInterface::network,
                        .connectionData = {QStringLiteral("wireless-Cocina nueva"), QStringLiteral("ios"),
                                           QStringLiteral("127.0.0.7")},
                        .paperSize = PrinterPaperSize::mm72,
                        .cutMode = QStringLiteral("partial"),
                        .drawerPin = QStringLiteral("pin5"),
                        .canPrintReceipts = true,
                        .canPrintOrders = true,
                        .printReceiptsAutomatically = false,
                        .canPrintGraphics = true,
                        .printingGroups = {kitchenGroup()},
                        .tpvId = 1};
}

// Starts from the network draft, so the cut mode, the drawer pin and the print switches carry
// over. A change to those in networkDraft() also changes what the spooler row must expect.
PrinterDraft spoolerDraft()
{
    PrinterDraft draft = networkDraft();
    draft.name = QStringLiteral("Caja USB");
    draft.connectionType = PrinterInterface::usb;
    draft.connectionData = {QStringLiteral("caja-termica"), QStringLiteral("N/A"), QStringLiteral("caja-termica")};
    draft.paperSize = PrinterPaperSize::mm58;
    draft.printingGroups = {};
    return draft;
}

// The printers data over the simulator's demo back office and a real store.
struct Fixture : ConfigurationTestBed {
    // Writes straight to the store without telling the simulator, so a test can make the two
    // disagree, as with a printer that only one side knows.
    void storePrinters(const QList<Printer>& printers)
    {
        runTask(store->saveLocal(StoreKeys::printers, storedList<PrinterModel>(printers)));
    }

    QList<Printer> stored()
    {
        // A value that cannot be read as printers counts as an empty list.
        return storedEntities<PrinterModel>(runTask(store->loadLocal(StoreKeys::printers))).value_or(QList<Printer>{});
    }

    QJsonObject lastBody(const QString& method, const QString& path)
    {
        // Takes the newest request, since a path may have been called before. Without a request,
        // or with a body that is no JSON object, the result is an empty object, so the comparison
        // fails instead of reading past the end.
        const auto requests = sim.simulator().requestsTo(method, path);
        return requests.isEmpty() ? QJsonObject{} : requests.last().jsonObject().value_or(QJsonObject{});
    }
};

// The other fields keep their defaults, so two calls with the same id and name give equal
// printers. The tests rely on this when they build the expected list anew.
Printer printerWithId(qint64 id, const QString& name)
{
    Printer printer;
    printer.id = id;
    printer.name = name;
    printer.paperCutMode = QStringLiteral("full");
    printer.drawerAction = QStringLiteral("pin2");
    return printer;
}

} // namespace

class TestPrintersData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void bodyCarriesTheFormsValues_data()
    {
        QTest::addColumn<PrinterDraft>("draft");
        QTest::addColumn<QJsonObject>("expected");
        // The whole object is compared, so an extra key fails as well as a missing one: a network
        // printer must not send bluetoothName.
        QTest::newRow("network, 72 mm, one group")
            << networkDraft()
            << QJsonObject{{"name", "Cocina nueva"}, {"tpvId", 1}, {"categoryGroupId", 1}, {"connectionType", "IP"},
                           {"connectionData", "127.0.0.7"}, {"paperWidth", 72}, {"canPrintReceipts", true},
                           {"canPrintOrders", true}, {"printReceiptsAutomatically", false}, {"printCommand", "pin5"},
                           {"cutCommand", "partial"}, {"printingGroups", QJsonArray{QJsonObject{{"id", 1}}}},
                           {"canPrintGraphics", true}};
        // A usb printer is sent as "Bluetooth", with its queue in both connectionData and
        // bluetoothName. categoryGroupId stays 1 although this draft has no group, so it does not
        // come from the chosen groups.
        QTest::newRow("spooler, 58 mm, no group")
            << spoolerDraft()
            << QJsonObject{{"name", "Caja USB"}, {"tpvId", 1}, {"categoryGroupId", 1},
                           {"connectionType", "Bluetooth"}, {"connectionData", "caja-termica"}, {"paperWidth", 58},
                           {"canPrintReceipts", true}, {"canPrintOrders", true},
                           {"printReceiptsAutomatically", false}, {"printCommand", "pin5"},
                           {"cutCommand", "partial"}, {"bluetoothName", "caja-termica"},
                           {"printingGroups", QJsonArray{}}, {"canPrintGraphics", true}};
    }

    void bodyCarriesTheFormsValues()
    {
        QFETCH(PrinterDraft, draft);
        QFETCH(QJsonObject, expected);
        Fixture f;
        const Result<Unit> created = runTask(CreatePrinter(f.repository)(draft));
        QVERIFY(created.isValue());
        QCOMPARE(f.lastBody("POST", "/tpv/printers/1"), expected);

        // Create puts the new printer at the end of the list, so the last one has the id that the
        // update needs in its path.
        const qint64 id = f.stored().last().id;
        const Result<Unit> updated = runTask(UpdatePrinter(f.repository)(id, draft));
        QVERIFY(updated.isValue());
        QCOMPARE(f.lastBody("PUT", QStringLiteral("/tpv/printers/%1").arg(id)), expected);
    }

    void createStoresTheAnswerWithTheChosenGroups()
    {
        Fixture f;
        // Ids 1 and 2 are taken, so an id above 2 shows that the new printer got one of its own.
        f.storePrinters({printerWithId(1, "Cocina caliente"), printerWithId(2, "Otra")});
        QVERIFY(runTask(CreatePrinter(f.repository)(networkDraft())).isValue());
        const QList<Printer> stored = f.stored();
        QCOMPARE(stored.size(), 3);
        const Printer created = stored.last();
        QVERIFY(created.id > 2);
        QCOMPARE(created.name, QStringLiteral("Cocina nueva"));
        QCOMPARE(created.paperWidth, PrinterPaperSize::mm72);
        QCOMPARE(created.paperCutMode, QStringLiteral("partial"));
        // The answer has no device name for a network printer, and no os.
        QCOMPARE(created.connectionData, (PrinterConnectionData{QString(), QString(), QStringLiteral("127.0.0.7")}));
        // The groups as chosen, their categories without colour.
        QCOMPARE(created.printingGroups,
                 (QList<PrintingGroup>{{1, QStringLiteral("Cocina"), {Category{1, QStringLiteral("Entradas"), {}}}}}));
    }

    void createReplacesAPrinterOfTheSameId()
    {
        Fixture f;
        // The next id the back office gives is 3: a stale copy of it is dropped.
        f.storePrinters({printerWithId(3, "Vieja"), printerWithId(1, "Cocina caliente")});
        // The list goes from [3, 1] to [1] when the stale copy is dropped, then to [1, 3] when the
        // answer is appended. Hence the size stays 2 and the order changes.
        QVERIFY(runTask(CreatePrinter(f.repository)(spoolerDraft())).isValue());
        const QList<Printer> stored = f.stored();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.first().id, qint64(1));
        QCOMPARE(stored.last().id, qint64(3));
        QCOMPARE(stored.last().connectionType, PrinterInterface::usb);
        QCOMPARE(stored.last().connectionData.name, QStringLiteral("caja-termica"));
    }

    void updateAndDeleteFollowTheStoredList_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("printer kept here") << true;
        QTest::newRow("printer missing here") << false;
    }

    void updateAndDeleteFollowTheStoredList()
    {
        QFETCH(bool, present);
        Fixture f;
        // Printer 9 is the bystander: neither the update nor the delete of printer 1 may touch it.
        const QList<Printer> before = present ? QList<Printer>{printerWithId(1, "Cocina caliente"), printerWithId(9, "Barra")}
                                              : QList<Printer>{printerWithId(9, "Barra")};
        f.storePrinters(before);

        // The update succeeds in both rows, because the back office knows printer 1 either way.
        // When the store lacks it, the update must not add it.
        QVERIFY(runTask(UpdatePrinter(f.repository)(1, networkDraft())).isValue());
        QList<Printer> expected = before;
        if (present) {
            // Built from the form alone, moved to the end; its os is kept.
            expected = {printerWithId(9, "Barra"), networkDraft().printer(1)};
            QCOMPARE(expected.last().connectionData.os, QStringLiteral("ios"));
        }
        QCOMPARE(f.stored(), expected);

        // Both rows end with printer 9 alone, and the simulator's own record of printer 1 is gone
        // too.
        QVERIFY(runTask(DeletePrinter(f.repository)(1, 1)).isValue());
        QCOMPARE(f.stored(), (QList<Printer>{printerWithId(9, "Barra")}));
        QVERIFY(!f.sim.simulator().data().find(QStringLiteral("printers"), 1));
    }

    void refusalsLeaveTheStoreAlone_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<QString>("message");
        // Faults are set on the route with its placeholder, whereas sent requests are looked up by
        // the actual path, such as /tpv/printers/1.
        const SimFault refused = SimFault::answer(400, {{"error", "Impresora duplicada"}});
        QTest::newRow("create refused") << "POST" << "/tpv/printers/{tpvId}" << refused << "Impresora duplicada";
        QTest::newRow("update refused") << "PUT" << "/tpv/printers/{id}" << refused << "Impresora duplicada";
        QTest::newRow("delete refused") << "DELETE" << "/tpv/printers/{id}" << refused << "Impresora duplicada";
        // An empty expected message means that the answer holds no text to show, so the test
        // accepts any message that is not empty.
        QTest::newRow("create unreadable") << "POST" << "/tpv/printers/{tpvId}" << SimFault::notJson(500) << "";
        QTest::newRow("delete unreadable") << "DELETE" << "/tpv/printers/{id}" << SimFault::notJson(500) << "";
    }

    void refusalsLeaveTheStoreAlone()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(SimFault, fault);
        QFETCH(QString, message);
        Fixture f;
        const QList<Printer> before{printerWithId(1, "Cocina caliente")};
        f.storePrinters(before);
        f.sim.simulator().setFault(method, path, fault);

        // Starts as a success, so the failure checked below can only come from the use case that
        // ran.
        Result<Unit> result = Result<Unit>(Unit{});
        if (method == "POST")
            result = runTask(CreatePrinter(f.repository)(networkDraft()));
        else if (method == "PUT")
            result = runTask(UpdatePrinter(f.repository)(1, networkDraft()));
        else
            result = runTask(DeletePrinter(f.repository)(1, 1));
        QVERIFY(result.isFailure());
        if (message.isEmpty())
            QVERIFY2(!result.failure().message().isEmpty(), "a failure without a server text still says why");
        else
            QCOMPARE(result.failure().message(), message);
        QCOMPARE(f.stored(), before);
    }

    void statusBelow400IsAccepted()
    {
        Fixture f;
        f.storePrinters({printerWithId(1, "Cocina caliente")});
        // 399 is the highest status still taken as success; the refusals above start at 400.
        f.sim.simulator().setFault("DELETE", "/tpv/printers/{id}", SimFault::answer(399, {}));
        QVERIFY(runTask(DeletePrinter(f.repository)(1, 1)).isValue());
        QVERIFY(f.stored().isEmpty());
    }
};

// No widgets are used here, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestPrintersData)
#include "test_printers_data.moc"
