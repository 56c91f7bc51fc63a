/*
 * Exercises the printer form's controller without any widgets: a test fills the fields through
 * setters or loadPrinter(), calls submitForm() to check them, and then runs the create, update or
 * test-print task. Saving depends on that order, because a form whose check failed must send
 * nothing even if the save is called. Saves are judged by the simulator's request log, and test
 * prints by the bytes a loopback printer received. A test print goes without submitForm(), so it
 * has to refuse bad addresses by itself.
 */
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "features/settings/presentation/printers/printer_form_controller.h"
#include "features/settings/settings_module.h"
#include "model/records/typed_records.h"
#include "features/printing/layouts/test_receipt_layout.h"
#include "support/manual_clock.h"
#include "support/loopback_printer.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/settings_test_beds.h"
#include "support/simulator_fixture.h"

#include <QTest>

namespace {

// The form's controller as the registry builds it, over the simulator, a
// real store, and printers on loopback ports.
struct Fixture : SettingsModuleTestBed {
    std::shared_ptr<PrinterFormController> form() { return registry.get<PrinterFormController>(); }

    // Counts only posts for terminal 1, so it fits tests that call createPrinter(1); a save for
    // another terminal would go unseen.
    int posts() { return sim.simulator().requestsTo("POST", "/tpv/printers/1").size(); }
};

// The name follows from the id, so two calls with the same id give equal groups. The toggle test
// relies on this to choose and drop the same group.
PrintingGroup group(qint64 id)
{
    return {id, QStringLiteral("Grupo %1").arg(id), {}};
}

} // namespace

class TestPrinterFormController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void refusesWhatItCannotSave_data()
    {
        // An empty text in an error column means that no error is expected there. The address
        // error is compared only for network printers.
        QTest::addColumn<PrinterInterface>("connectionType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");  // typed for a network printer
        QTest::addColumn<QString>("queue");    // picked for a spooler printer
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("addressError");
        QTest::addColumn<bool>("queueMissing");

        const auto network = PrinterInterface::network;
        const auto usb = PrinterInterface::usb;
        const QString required = QStringLiteral("El campo es requerido");
        const QString badAddress = QStringLiteral("Ingrese una dirección válida");
        // Three spaces count as no name at all, so the message is the one for a required field and
        // not the one for a short name.
        QTest::newRow("blank name") << network << "   " << "127.0.0.1" << "" << required << "" << false;
        QTest::newRow("two letters") << network << "Ca" << "127.0.0.1" << ""
                                     << "Ingresa un valor mayor a 3 caracteres" << "" << false;
        QTest::newRow("no address") << network << "Caja" << "" << "" << "" << required << false;
        // From here to the leading zeros, the rows hold text that a lenient parser or a name
        // lookup might accept. The form takes a plain dotted address and nothing around it.
        QTest::newRow("octet over 255") << network << "Caja" << "256.1.1.1" << "" << "" << badAddress << false;
        QTest::newRow("address with a port") << network << "Caja" << "10.0.0.5:9100" << "" << "" << badAddress
                                             << false;
        QTest::newRow("text after the address") << network << "Caja" << "10.0.0.5 x" << "" << "" << badAddress
                                                << false;
        QTest::newRow("host name") << network << "Caja" << "impresora.local" << "" << "" << badAddress << false;
        QTest::newRow("leading zeros") << network << "Caja" << "192.168.001.010" << "" << "" << badAddress << false;
        QTest::newRow("spooler without a queue") << usb << "Caja" << "" << "" << "" << "" << true;
        // An address left over from before the switch to a spooler does not stand in for the
        // missing queue.
        QTest::newRow("spooler with an address typed before") << usb << "Caja" << "10.0.0.5" << "" << "" << ""
                                                              << true;
    }

    void refusesWhatItCannotSave()
    {
        QFETCH(PrinterInterface, connectionType);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, queue);
        QFETCH(QString, nameError);
        QFETCH(QString, addressError);
        QFETCH(bool, queueMissing);
        Fixture f;
        auto form = f.form();
        form->setName(name);
        // Empty columns leave the field untouched, as when the user never types in it. The address
        // goes in before the interface is set, so the spooler row really switches with an address
        // already there.
        if (!address.isEmpty())
            form->setIpAddress(address);
        form->setInterface(connectionType);
        if (!queue.isEmpty())
            form->setConnectionData({queue, QStringLiteral("N/A"), queue});
        form->submitForm();

        // The two names are easily confused: "validating" is the state of a form that was refused,
        // "validate" that of one that passed and may be saved.
        QCOMPARE(form->state().formStatus, SendFormStatus::validating);
        QCOMPARE(simpleTextErrorMessage(form->state().nameInput).value_or(QString()), nameError);
        if (connectionType == PrinterInterface::network)
            QCOMPARE(form->state().addressInput.shownMessage().value_or(QString()), addressError);
        QCOMPARE(form->queueError().has_value(), queueMissing);

        // Called anyway, nothing reaches the back office.
        runTask(form->createPrinter(1));
        QCOMPARE(f.posts(), 0);
        QCOMPARE(form->state().formStatus, SendFormStatus::validating);
    }

    void anEditIsCheckedToo()
    {
        Fixture f;
        auto form = f.form();
        Printer stored;
        stored.id = 1;
        stored.name = QStringLiteral("Cocina caliente");
        stored.connectionData = {QStringLiteral("wireless-Cocina caliente"), QStringLiteral("ios"),
                                 QStringLiteral("127.0.0.1")};
        form->loadPrinter(stored);
        // The loaded name was acceptable, so the refusal comes from the edit alone. The same
        // controller is then corrected and submitted again, which shows that a refusal does not
        // block later saves.
        form->setName(QString());
        form->submitForm();
        QCOMPARE(form->state().formStatus, SendFormStatus::validating);
        runTask(form->updatePrinter(1));
        QVERIFY(f.sim.simulator().requestsTo("PUT", "/tpv/printers/1").isEmpty());

        form->setName(QStringLiteral("Cocina fría"));
        form->submitForm();
        QCOMPARE(form->state().formStatus, SendFormStatus::validate);
        runTask(form->updatePrinter(1));
        QCOMPARE(form->state().formStatus, SendFormStatus::success);
        QCOMPARE(f.sim.simulator().requestsTo("PUT", "/tpv/printers/1").size(), 1);
    }

    void aValidNetworkPrinterIsCreated()
    {
        Fixture f;
        auto form = f.form();
        // The address typed before the name names the device after no name.
        form->setIpAddress(QStringLiteral("127.0.0.9"));
        form->setName(QStringLiteral("Barra"));
        // The device name is built from the name at the moment the address is set. Naming the
        // printer afterwards does not rebuild it, so it is still "wireless-"; setting the address
        // again gives "wireless-Barra".
        QCOMPARE(form->state().connectionData.name, QStringLiteral("wireless-"));
        form->setIpAddress(QStringLiteral("127.0.0.10"));
        QCOMPARE(form->state().connectionData,
                 (PrinterConnectionData{QStringLiteral("wireless-Barra"), QStringLiteral("ios"),
                                        QStringLiteral("127.0.0.10")}));
        form->submitForm();
        QCOMPARE(form->state().formStatus, SendFormStatus::validate);
        runTask(form->createPrinter(1));
        QCOMPARE(form->state().formStatus, SendFormStatus::success);
        QCOMPARE(f.posts(), 1);
    }

    void aRefusedSaveSaysWhy()
    {
        Fixture f;
        // The fault is given as a path pattern and so also covers terminal 1. The text under
        // "error" in the answer is what must reach the form's message.
        f.sim.simulator().setFault("POST", "/tpv/printers/{tpvId}",
                                   SimFault::answer(422, {{"error", "Nombre repetido"}}));
        auto form = f.form();
        form->setName(QStringLiteral("Barra"));
        form->setIpAddress(QStringLiteral("127.0.0.10"));
        form->submitForm();
        runTask(form->createPrinter(1));
        QCOMPARE(form->state().formStatus, SendFormStatus::failure);
        QCOMPARE(form->state().message, QStringLiteral("Nombre repetido"));
    }

    void receiptsOffTakesTheAutomaticReceiptAlong()
    {
        Fixture f;
        auto form = f.form();
        // Receipts start switched off, so the calls run: receipts on, automatic on, receipts off,
        // which also clears automatic, and receipts on again. The last step must not bring the
        // automatic receipt back.
        form->toggleReceipts();
        form->toggleAutomaticReceipts();
        QVERIFY(form->state().printReceiptsAutomatically);
        form->toggleReceipts();
        QVERIFY(!form->state().canPrintReceipts);
        QVERIFY(!form->state().printReceiptsAutomatically);
        form->toggleReceipts();
        QVERIFY(!form->state().printReceiptsAutomatically);
    }

    void groupsKeepTheOrderOfChoice()
    {
        Fixture f;
        auto form = f.form();
        // The choice grows and shrinks as [1], [1, 2], [2], [2, 1]: a group that is dropped and
        // chosen again goes to the end and does not return to its old place.
        form->togglePrintingGroup(group(1));
        form->togglePrintingGroup(group(2));
        form->togglePrintingGroup(group(1));
        form->togglePrintingGroup(group(1));
        QCOMPARE(form->state().printingGroups, (QList<PrintingGroup>{group(2), group(1)}));
    }

    void editingReadsTheStoredPrinter_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<QString>("drawer");
        QTest::addColumn<PaperCutMode>("cutMode");
        QTest::addColumn<CashDrawerPin>("drawerPin");
        QTest::newRow("partial, pin5") << "partial" << "pin5" << PaperCutMode::partial << CashDrawerPin::pin5;
        QTest::newRow("full, pin2") << "full" << "pin2" << PaperCutMode::full << CashDrawerPin::pin2;
        // Texts that match no known mode do not fail the load; they fall back to a full cut and
        // pin 2.
        QTest::newRow("unknown texts") << "media" << "pin9" << PaperCutMode::full << CashDrawerPin::pin2;
    }

    void editingReadsTheStoredPrinter()
    {
        QFETCH(QString, cut);
        QFETCH(QString, drawer);
        QFETCH(PaperCutMode, cutMode);
        QFETCH(CashDrawerPin, drawerPin);
        Fixture f;
        auto form = f.form();
        Printer stored;
        stored.id = 5;
        stored.name = QStringLiteral("Ca");
        stored.paperCutMode = cut;
        stored.drawerAction = drawer;
        form->loadPrinter(stored);
        QCOMPARE(form->state().cutMode, cutMode);
        QCOMPARE(form->state().drawerPin, drawerPin);
        QCOMPARE(form->state().id, qint64(5));
        // A short stored name shows its error at once.
        QVERIFY(simpleTextErrorMessage(form->state().nameInput).has_value());
    }

    void testPrintReachesTheNetworkPrinter()
    {
        // The receipt is built from the current time, so the expected bytes match only if the
        // clock reads the same when they are built after the print. Declared first, the clock is
        // in place before the fixture and is destroyed after it.
        ManualClock clock;
        Fixture f;
        auto form = f.form();
        form->setName(QStringLiteral("Barra"));
        form->setIpAddress(QStringLiteral("127.0.0.1"));
        form->setPaperSize(PrinterPaperSize::mm58);
        form->setCutMode(PaperCutMode::partial);
        runTask(form->testPrint());
        // Success only once the printer took the whole receipt.
        QCOMPARE(form->state().status, BlocDataStatus::success);
        // The whole job is compared, so the paper size and cut mode must be the ones set on the
        // form. The wait is there because the printer may record the job slightly after the sender
        // has finished.
        QTRY_COMPARE(f.printer.jobs(), (QList<QByteArray>{LoopbackPrinter::firstOnWire(buildTestReceipt(
                                           PrinterPaperSize::mm58, PaperCutMode::partial, clock.now()))}));
    }

    void testPrintFailureIsShown_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("nothing listens") << "127.0.0.2";
        QTest::newRow("not an address") << "impresora";
        // The listening printer's own address written with leading zeros:
        // "Guardar" refuses it, so the test print does not use it either.
        QTest::newRow("leading zeros") << "zero-padded";
    }

    void testPrintFailureIsShown()
    {
        QFETCH(QString, address);
        Fixture f;
        // The form takes an address without a port, so the refusing printer has to use the same
        // port as the listening one and differ by address. That is why the fixture must exist
        // first.
        LoopbackPrinter refusing(LoopbackPrinter::Mode::refuse, QStringLiteral("127.0.0.2"), f.printer.port());
        if (address == QLatin1String("zero-padded")) {
            QStringList parts = f.printer.address().split(QLatin1Char('.'));
            for (QString& part : parts)
                part = part.rightJustified(3, QLatin1Char('0'));
            address = parts.join(QLatin1Char('.'));
        }
        auto form = f.form();
        form->setName(QStringLiteral("Barra"));
        form->setIpAddress(address);
        runTask(form->testPrint());
        QCOMPARE(form->state().status, BlocDataStatus::failure);
        // Only the start of the message is fixed; what follows may differ with the cause, which is
        // not the same in each row.
        QVERIFY2(form->state().message.startsWith(PrinterFormController::kTestFailed), qPrintable(form->state().message));
        // This matters most for the leading zeros, where a parser that accepted them would reach
        // the listening printer and leave a job there.
        QCOMPARE(f.printer.jobs().size(), 0);
    }
};

// No widgets are used, so a QCoreApplication is enough; it still provides the event loop that the
// sockets and tasks need.
QTEST_GUILESS_MAIN(TestPrinterFormController)
#include "test_printer_form_controller.moc"
