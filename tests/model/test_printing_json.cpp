/*
 * Checks how printers, kitchen devices and printing groups travel between JSON and the model. The
 * printer tests start from the complete object of printerJson, change or remove a key, hand the
 * result to Printer::fromJson and compare fields or the whole entity. Refused input is run through
 * decodeError, whose message must contain the offending key in double quotes. The writer tests
 * show that toJson and toModelJson spell the same printer differently. The tests share no state,
 * so they can run in any order.
 */
#include "model/printing/kitchen_device.h"
#include "model/printing/printer.h"
#include "support/entity_to_string.h"

#include <QtTest>

namespace {

// Keys in extra replace the ones of the base object, because insert overwrites an existing key. It
// can't express a missing key, so tests for absence call remove on the result.
QJsonObject printerJson(const QJsonObject& extra = {})
{
    QJsonObject json = jsonObject(R"({"id": 1, "name": "Cocina", "connectionType": "IP", "paperWidth": 80,
        "connectionData": "192.168.1.50", "canPrintReceipts": true, "canPrintOrders": false,
        "canPrintGraphics": true, "printReceiptsAutomatically": false})");
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

} // namespace

class TestPrintingJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsPaperWidth_data()
    {
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<PrinterPaperSize>("expected");
        QTest::newRow("80") << QJsonValue(80) << PrinterPaperSize::mm80;
        QTest::newRow("58") << QJsonValue(58) << PrinterPaperSize::mm58;
        QTest::newRow("72") << QJsonValue(72) << PrinterPaperSize::mm72;
        QTest::newRow("text 80mm") << QJsonValue("80mm") << PrinterPaperSize::mm80;
        // The digit 8 occurs in both 58 and 80, so this text alone is ambiguous. The row fixes the
        // outcome at mm58, which makes the order in which the widths are tried part of the
        // contract.
        QTest::newRow("8 is in the first label that holds it") << QJsonValue("8") << PrinterPaperSize::mm58;
    }

    void readsPaperWidth()
    {
        QFETCH(QJsonValue, sent);
        QFETCH(PrinterPaperSize, expected);
        QCOMPARE(Printer::fromJson(printerJson({{"paperWidth", sent}})).paperWidth, expected);
    }

    void refusesUnknownPaperWidth()
    {
        QVERIFY(decodeError([] { Printer::fromJson(printerJson({{"paperWidth", 76}})); }).contains("\"paperWidth\""));
        QJsonObject json = printerJson();
        // A missing width is refused just like the unknown 76. There is no fallback here, unlike
        // connectionType, whose absence is accepted.
        json.remove("paperWidth");
        QVERIFY(decodeError([&] { Printer::fromJson(json); }).contains("\"paperWidth\""));
    }

    void readsConnectionType_data()
    {
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<PrinterInterface>("expected");
        QTest::newRow("IP") << QJsonValue("IP") << PrinterInterface::network;
        QTest::newRow("Bluetooth") << QJsonValue("Bluetooth") << PrinterInterface::usb;
        QTest::newRow("USB") << QJsonValue("USB") << PrinterInterface::usb;
        // The comparison is case-sensitive: only the exact text "IP" among these rows gives
        // network, and the others end as usb without an error.
        QTest::newRow("ip in lower case") << QJsonValue("ip") << PrinterInterface::usb;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << PrinterInterface::usb;
    }

    void readsConnectionType()
    {
        QFETCH(QJsonValue, sent);
        QFETCH(PrinterInterface, expected);
        QJsonObject json = printerJson();
        json.remove("connectionType");
        // Undefined marks the row where the key must be absent. The key was removed above, so
        // skipping the insert leaves it out.
        if (!sent.isUndefined())
            json.insert("connectionType", sent);
        QCOMPARE(Printer::fromJson(json).connectionType, expected);
    }

    void readsPrinters()
    {
        const Printer p = Printer::fromJson(printerJson(
            {{"bluetoothName", "EPSON TM-T20"},
             {"printingGroups", QJsonArray{jsonObject(R"({"id": 2, "name": "Barra",
                                                         "categories": [{"id": 5, "name": "Bebidas"}]})")}}}));
        // Comparing the whole entity also pins the fields not set here, such as canPrintOrders,
        // which must equal those of a default Printer.
        Printer expected;
        expected.id = 1;
        expected.name = QStringLiteral("Cocina");
        expected.connectionType = PrinterInterface::network;
        expected.paperWidth = PrinterPaperSize::mm80;
        // The JSON holds neither cutCommand nor printCommand, so "full" and "pin2" are what the
        // reader fills in by itself.
        expected.paperCutMode = QStringLiteral("full");
        expected.drawerAction = QStringLiteral("pin2");
        // Two separate JSON keys end up in one value: bluetoothName becomes the name and the
        // connectionData text the address, while the middle part, os, stays empty.
        expected.connectionData = PrinterConnectionData{"EPSON TM-T20", "", "192.168.1.50"};
        expected.canPrintReceipts = true;
        expected.canPrintGraphics = true;
        // The category was sent with only an id and a name, so its third field must come out as an
        // empty text and not cause a refusal.
        expected.printingGroups = {PrintingGroup{2, "Barra", {Category{5, "Bebidas", ""}}}};
        QCOMPARE(p, expected);

        // When the commands are sent they win over the defaults: cutCommand feeds paperCutMode and
        // printCommand feeds drawerAction.
        const Printer own = Printer::fromJson(printerJson({{"cutCommand", "partial"}, {"printCommand", "pin5"}}));
        QCOMPARE(own.paperCutMode, QStringLiteral("partial"));
        QCOMPARE(own.drawerAction, QStringLiteral("pin5"));
    }

    void refusesBadPrinters_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::newRow("connectionData") << "connectionData";
        QTest::newRow("canPrintReceipts") << "canPrintReceipts";
        QTest::newRow("printReceiptsAutomatically") << "printReceiptsAutomatically";
        QTest::newRow("name") << "name";
    }

    void refusesBadPrinters()
    {
        QFETCH(QString, removed);
        QJsonObject json = printerJson();
        json.remove(removed);
        // The key is looked for with its quotes, so "name" isn't satisfied by a longer key that
        // merely contains those letters.
        QVERIFY(decodeError([&] { Printer::fromJson(json); }).contains(u'"' + removed + u'"'));
    }

    void writesPrinters()
    {
        const Printer p = Printer::fromJson(printerJson({{"printReceiptsAutomatically", true}}));
        // toJson does not mirror what fromJson reads: "IP" goes out as "Ethernet", the number 80
        // as the text "80mm", and printReceiptsAutomatically as canPrintReceiptsAutomatic. Code
        // that takes this output depends on these spellings.
        const QJsonObject job = p.toJson();
        QCOMPARE(job.value("connectionType").toString(), QStringLiteral("Ethernet"));
        QCOMPARE(job.value("paperWidth").toString(), QStringLiteral("80mm"));
        QCOMPARE(job.value("paperCutMode").toString(), QStringLiteral("full"));
        QCOMPARE(job.value("canPrintReceiptsAutomatic").toBool(), true);
        // The extra parentheses around the expected object keep the preprocessor from splitting
        // its braces at the commas into more macro arguments.
        QCOMPARE(job.value("connectionData").toObject(),
                 (QJsonObject{{"name", ""}, {"os", ""}, {"address", "192.168.1.50"}}));
        QCOMPARE(Printer::blank().withPrintingGroups({}).toJson().value("connectionType").toString(),
                 QStringLiteral("Ethernet"));
        Printer usb = p;
        usb.connectionType = PrinterInterface::usb;
        QCOMPARE(usb.toJson().value("connectionType").toString(), QStringLiteral("USB"));

        // toModelJson keeps the key names that fromJson reads, so the two writers must not be
        // swapped: paperCutMode is called cutCommand here.
        const QJsonObject model = p.toModelJson();
        QCOMPARE(model.value("cutCommand").toString(), QStringLiteral("full"));
        QCOMPARE(model.value("printCommand").toString(), QStringLiteral("pin2"));
        QCOMPARE(model.value("printReceiptsAutomatically").toBool(), true);
        QVERIFY(!model.contains("paperCutMode") && !model.contains("canPrintReceiptsAutomatic"));
    }

    void copiesPrinters()
    {
        const Printer p = Printer::fromJson(printerJson({{"printingGroups", QJsonArray{QJsonObject{{"id", 2}, {"name", "B"}}}}}));
        // Called without an argument, withPrintingGroups gives a copy with no groups, while the
        // name is carried over from the original.
        QCOMPARE(p.withPrintingGroups().printingGroups, QList<PrintingGroup>());
        QCOMPARE(p.withPrintingGroups().name, p.name);
        QVERIFY(Printer::blank().isEmpty());
        QVERIFY(!p.isEmpty());
        QCOMPARE(Printer::blank().paperWidth, PrinterPaperSize::mm80);
    }

    void readsKitchenDevices()
    {
        const KitchenDevice d = KitchenDevice::fromJson(jsonObject(R"({"id": 1, "name": "KDS", "idDevice": "10.0.0.5",
            "tpvId": 2, "printingGroups": [{"id": 2, "name": "Barra"}]})"));
        // The group arrives without a categories key and must read as a group with an empty list.
        QCOMPARE(d, (KitchenDevice{1, "KDS", "10.0.0.5", 2, {PrintingGroup{2, "Barra", {}}}}));
        // Here toJson must produce something fromJson accepts, so a key renamed on one side only
        // breaks this line.
        QCOMPARE(KitchenDevice::fromJson(d.toJson()), d);
        QVERIFY(decodeError([] { KitchenDevice::fromJson(jsonObject(R"({"id": 1, "name": "KDS", "tpvId": 2})")); })
                    .contains("\"idDevice\""));
        QVERIFY(KitchenDevice::blank().isEmpty());
    }

    void printingGroupsRoundTrip()
    {
        // One category has a colour and the other an empty text, so the round trip must keep both
        // cases apart.
        const PrintingGroup g{2, "Barra", {Category{5, "Bebidas", "#00f"}, Category{6, "Postres", ""}}};
        QCOMPARE(PrintingGroup::fromJson(g.toJson()), g);
        QVERIFY(decodeError([] { PrintingGroup::fromJson(jsonObject(R"({"id": 2})")); }).contains("\"name\""));
    }
};

// Runs the slots under a QCoreApplication, without a GUI. The .moc include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPrintingJson)
#include "test_printing_json.moc"
