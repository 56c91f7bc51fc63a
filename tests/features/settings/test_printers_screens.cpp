/*
 * Drives the printers screen as a user would, with mouse clicks and key presses on real widgets,
 * and checks the visible texts, the requests that reached the simulator and the printers left in
 * the store. A test usually prepares the stored printers and the simulator's faults, shows the
 * screen, waits for the list and then works through the form, the search or the delete dialog.
 * Loading, saving and scanning finish later than the click that starts them, so their outcomes are
 * waited for with the QTRY macros before plain checks follow. One test leaves the widgets out and
 * steps the discovery controller with a manual clock; another sends a job through a real CUPS
 * queue.
 */
#include "core/api/unsure_writes.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "features/settings/data/printer_scanner.h"
#include "features/settings/presentation/configuration_controller.h"
#include "features/settings/presentation/discovery/printer_discovery_controller.h"
#include "features/settings/presentation/printers/printer_form_controller.h"
#include "features/settings/presentation/printers/printers_view.h"
#include "features/settings/settings_module.h"
#include "model/records/typed_records.h"
#include "platform/spooler/spooler_directory.h"
#include "support/combo_choice.h"
#include "support/loopback_printer.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/settings_test_beds.h"
#include "support/simulator_fixture.h"
#include "support/spooler_queue.h"
#include "support/screen_lookup.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/messages/toast_host.h"
#include "ui/root/modal_scrim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QJsonArray>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <stdexcept>

namespace {

// The printers view of terminal 1 of the demo back office, in a window with
// the message hosts of the root view; network printers listen on the
// loopback printer's port. With no printer stored, the back office holds
// none for the terminal either.
struct Screen : SettingsModuleTestBed {
    // The view and the message hosts become children of this window and are deleted with it. As a
    // member of the derived struct it goes before the registry in the base, which the view's hooks
    // use.
    QWidget window;
    QStringList snacks;
    ToastHost* toasts = nullptr;

    explicit Screen(const QList<Printer>& stored = {})
    {
        // Stored before the view exists, so its first read already finds these printers.
        runTask(registry.get<LocalStore>()->saveLocal(StoreKeys::printers, storedList<PrinterModel>(stored)));
        // The demo back office has a printer 1 of its own. Without this removal the screen would
        // list it even though the test asked for none.
        if (stored.isEmpty())
            sim.simulator().data().remove(QStringLiteral("printers"), 1);
        auto* snackHost = new SnackBarHost(&window);
        QObject::connect(snackHost, &SnackBarHost::barShown, &window, [this](const QString& m) { snacks << m; });
        toasts = new ToastHost(&window);
        new ModalScrim(&window);
    }

    // discovery: how the form's search finds printers; the program's
    // scanner when not given.
    void show(std::function<std::shared_ptr<PrinterDiscoveryController>()> discovery = {})
    {
        if (!discovery)
            discovery = [this] { return registry.get<PrinterDiscoveryController>(); };
        // The hooks capture this Screen, so it must outlive the view. It does, since the view
        // lives in its window.
        PrinterScreenHooks hooks{
            .terminalId = [] { return qint64(1); },
            .newConfiguration = [this] { return registry.get<ConfigurationController>(); },
            .newForm = [this] { return registry.get<PrinterFormController>(); },
            .newDiscovery = discovery};
        // Call show() once per Screen, because a widget accepts only one layout. Faults meant for
        // the first load must be set before it, the others after the list has appeared.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new PrintersView(hooks));
        window.resize(900, 800);
        window.show();
    }

    // Searches the whole window and gives null when nothing has that name. Since parts of the
    // screen appear later, wait for a widget before using the pointer.
    template <typename T>
    T* find(const QString& name) const
    {
        return window.findChild<T*>(name);
    }

    // A closed dialog may still exist as a hidden child, so only a visible one counts as open.
    // That is why waiting for a null result means waiting for the dialog to close.
    QDialog* dialog(const QString& name) const
    {
        auto* found = find<QDialog>(name);
        return found && found->isVisible() ? found : nullptr;
    }
    QDialog* form() const { return dialog(QStringLiteral("printerFormDialog")); }

    // Gives null when no form is open, so tests wait for form() before they use a field.
    template <typename T>
    T* inForm(const QString& name) const
    {
        return form() ? form()->findChild<T*>(name) : nullptr;
    }

    // A failed check here marks the test as failed but returns only from this function; the
    // calling test runs on to its next check.
    void click(QAbstractButton* button) const
    {
        QVERIFY(button);
        // Widgets added to a shown layout appear on the next turn.
        QTRY_VERIFY2(button->isVisible(), qPrintable(button->objectName()));
        // A switch takes a touch on its box, at its start.
        if (qobject_cast<QCheckBox*>(button))
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        else
            QTest::mouseClick(button, Qt::LeftButton);
    }

    QString toast() const { return toastText(*toasts); }

    // Reads the store anew at each call, so it can be polled while a save is still under way.
    QList<Printer> stored()
    {
        const BoxValue value = runTask(registry.get<LocalStore>()->loadLocal(StoreKeys::printers));
        return storedEntities<PrinterModel>(value).value_or(QList<Printer>{});
    }

    QWidget* card(qint64 id) const { return find<QWidget>(QStringLiteral("printerCard%1").arg(id)); }
    // A missing card and an empty label both give an empty string. Check that the card exists
    // before expecting an empty text.
    QString cardText(qint64 id, const QString& label) const
    {
        auto* text = card(id) ? card(id)->findChild<QLabel*>(label) : nullptr;
        return text ? text->text() : QString();
    }

    // The screen reads the printing groups whenever it reads its list, so the number of these
    // requests tells how often the list was loaded.
    int groupLoads() { return sim.simulator().requestsTo("GET", "/printing-groups").size(); }
};

// Has the id and name of printer 1 in the demo back office, but also a device name and an os. The
// card shows no device, which tells the back office's copy from this one.
Printer demoPrinter()
{
    Printer printer;
    printer.id = 1;
    printer.name = QStringLiteral("Cocina caliente");
    printer.paperCutMode = QStringLiteral("full");
    printer.drawerAction = QStringLiteral("pin2");
    printer.connectionData = {QStringLiteral("wireless-Cocina caliente"), QStringLiteral("ios"),
                              QStringLiteral("127.0.0.1")};
    printer.canPrintOrders = true;
    return printer;
}

// A spooler that cannot be asked.
class UnreachableSpooler : public SpoolerDirectory {
public:
    // The text of the exception matters: the search test waits for it in the log, after the prefix
    // "ERROR: ".
    QList<SpoolerDestination> destinations() override { throw std::runtime_error("la cola no responde"); }
};

// A spooler whose queues the test sets, counting how often it is asked.
class ListedQueues : public SpoolerDirectory {
public:
    // The lock lets the test change the names while a scan reads them on another thread.
    void set(const QStringList& names)
    {
        QMutexLocker lock(&m_mutex);
        m_names = names;
    }
    // The counter is atomic so that this const method can read it without taking the mutex.
    int asked() const { return m_asked; }

    QList<SpoolerDestination> destinations() override
    {
        QMutexLocker lock(&m_mutex);
        // Counts the call itself, even when there are no queues to return, so a scan that finds
        // nothing is noticed too.
        ++m_asked;
        QList<SpoolerDestination> found;
        for (const QString& name : std::as_const(m_names))
            found.append({name, QString()});
        return found;
    }

private:
    QMutex m_mutex;
    QStringList m_names;
    std::atomic<int> m_asked{0};
};

// A Qt message handler is a plain function and cannot capture anything, so the messages go into a
// global list. A test clears it before it installs the handler.
QStringList g_logged;
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_logged << message;
}

// The label has the height its text needs at its width and lies within the
// dialog.
bool wholeInside(const QLabel* label, const QWidget* dialog)
{
    if (!label || !label->isVisible())
        return false;
    // A label that wraps its text needs more height the narrower it is, so its height is asked for
    // the present width; other labels use their size hint. For example, a label 20 pixels high
    // whose text needs 40 at that width counts as cut off.
    const int needed = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    // The label's position is relative to its own parent. It is mapped to the dialog first,
    // because dialog->rect() starts at (0, 0) of the dialog.
    const QRect inDialog(label->mapTo(dialog, QPoint()), label->size());
    return label->height() >= needed && dialog->rect().contains(inDialog);
}

// Gives an empty object when nothing was sent, so a lookup in it yields an empty value and the
// comparison fails without a crash.
QJsonObject lastBody(SimulatorFixture& sim, const QString& method, const QString& path)
{
    const auto requests = sim.simulator().requestsTo(method, path);
    return requests.isEmpty() ? QJsonObject{} : requests.last().jsonObject().value_or(QJsonObject{});
}

} // namespace

// The printers screen, its form, its search and its delete, with real
// widgets over the simulator, loopback printers and the CUPS scheduler.
class TestPrintersScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void noPrinterShowsTheEmptyView()
    {
        Screen s;
        QVERIFY(s.sim.isReady());
        s.show();
        // The label may not exist until the first load has ended, so each try looks for it before
        // asking whether it is visible.
        QTRY_VERIFY(s.find<QLabel>("printersEmptyText") && s.find<QLabel>("printersEmptyText")->isVisible());
        QCOMPARE(s.find<QLabel>("printersEmptyText")->text(), QStringLiteral("No se han registrado impresoras"));
        QVERIFY(s.find<QToolButton>("addPrinterButton")->isVisible());
    }

    void printersStayListedWhenTheGroupsFail()
    {
        Screen s({demoPrinter()});
        // Set before show(), because the very first load has to meet it. Only the groups fail; the
        // printers are still read and listed.
        s.sim.simulator().setFault("GET", "/printing-groups",
                                   SimFault::answer(500, {{"error", "Grupos no disponibles"}}));
        s.show();
        QTRY_VERIFY(s.card(1));
        QCOMPARE(s.cardText(1, "printerCardName"), QStringLiteral("Cocina caliente"));
        // As the back office lists it, which names no device.
        QCOMPARE(s.cardText(1, "printerCardDevice"), QString());
        QTRY_VERIFY(s.find<QLabel>("printersFailure")->isVisible());
        QCOMPARE(s.find<QLabel>("printersFailure")->text(), QStringLiteral("Grupos no disponibles"));
    }

    void addTestEditAndDeleteANetworkPrinter()
    {
        Screen s;
        s.show();
        QTRY_VERIFY(s.find<QToolButton>("addPrinterButton")->isVisible());
        s.click(s.find<QToolButton>("addPrinterButton"));
        QTRY_VERIFY(s.form());
        QCOMPARE(s.inForm<QLabel>("printerFormTitle")->text(), QStringLiteral("Agregar impresora"));
        // The test button stays hidden until there is an address to print to. click() waits for it
        // to appear after the typing.
        QVERIFY(!s.inForm<QPushButton>("printerTestButton")->isVisible());
        QTest::keyClicks(s.inForm<QLineEdit>("printerNameField"), QStringLiteral("Barra"));
        QTest::keyClicks(s.inForm<QLineEdit>("printerAddressField"), QStringLiteral("127.0.0.1"));
        s.click(s.inForm<QCheckBox>("printerOrdersSwitch"));
        // The group boxes belong to the orders switch and come after it is turned on, hence the
        // wait.
        QTRY_VERIFY(s.inForm<QCheckBox>("printerGroup2"));
        s.click(s.inForm<QCheckBox>("printerGroup2"));

        // The test receipt reaches the printer before anything is saved.
        s.click(s.inForm<QPushButton>("printerTestButton"));
        QTRY_COMPARE(s.printer.jobs().size(), 1);
        // The button is back once the test print has ended. Only then is it certain that printing
        // alone saved nothing.
        QTRY_VERIFY(s.inForm<QPushButton>("printerTestButton")->isVisible());
        QVERIFY(s.sim.simulator().requestsTo("POST", "/tpv/printers/1").isEmpty());

        s.click(s.inForm<QPushButton>("printerFormSave"));
        QTRY_VERIFY(!s.form());
        QTRY_VERIFY(s.snacks.contains(QStringLiteral("Impresora agregada correctamente")));
        const QJsonObject created = lastBody(s.sim, "POST", "/tpv/printers/1");
        QCOMPARE(created.value("connectionData").toString(), QStringLiteral("127.0.0.1"));
        // Only the id of the chosen group is sent, not its name or categories.
        QCOMPARE(created.value("printingGroups").toArray(), (QJsonArray{QJsonObject{{"id", 2}}}));
        // The back office chooses the id, so the test reads it from the store and uses it for the
        // card, the PUT path and the delete.
        QTRY_COMPARE(s.stored().size(), 1);
        const qint64 id = s.stored().first().id;
        QTRY_VERIFY(s.card(id));
        QCOMPARE(s.cardText(id, "printerCardName"), QStringLiteral("Barra"));

        // Edit: the form opens with the printer, the change is sent and listed.
        QTest::mouseClick(s.card(id), Qt::LeftButton);
        QTRY_VERIFY(s.form());
        QCOMPARE(s.inForm<QLabel>("printerFormTitle")->text(), QStringLiteral("Editar impresora"));
        auto* name = s.inForm<QLineEdit>("printerNameField");
        QCOMPARE(name->text(), QStringLiteral("Barra"));
        QVERIFY(s.inForm<QCheckBox>("printerGroup2")->isChecked());
        // The field opens filled in. Typing without clearing it would give "BarraBarra alta".
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Barra alta"));
        s.click(s.inForm<QPushButton>("printerFormSave"));
        QTRY_VERIFY(!s.form());
        QTRY_VERIFY(s.snacks.contains(QStringLiteral("Información de la impresora actualizada")));
        QCOMPARE(lastBody(s.sim, "PUT", QStringLiteral("/tpv/printers/%1").arg(id)).value("name").toString(),
                 QStringLiteral("Barra alta"));
        // The card is rebuilt when the list is read again after the save, so the new name may come
        // later than the message.
        QTRY_COMPARE(s.cardText(id, "printerCardName"), QStringLiteral("Barra alta"));

        // Delete, confirmed.
        s.click(s.card(id)->findChild<QToolButton*>("deletePrinterButton"));
        QTRY_VERIFY(s.dialog("deletePrinterDialog"));
        s.click(s.dialog("deletePrinterDialog")->findChild<QPushButton*>("deletePrinterDialogAccept"));
        QTRY_VERIFY(!s.card(id));
        QVERIFY(s.stored().isEmpty());
        QVERIFY(!s.sim.simulator().data().find(QStringLiteral("printers"), id));
        QTRY_VERIFY(s.find<QLabel>("printersEmptyText")->isVisible());
    }

    // The list is read again after a save and after a delete; the message
    // that tells the outcome is placed meanwhile and must not come to lie
    // over the "+" when the list is back.
    void theOutcomeMessageLeavesTheAddButtonClear()
    {
        Screen s;
        s.show();
        // The same pointer is used throughout, which relies on the "+" being hidden and shown
        // again rather than replaced while the list reloads.
        auto* add = s.find<QToolButton>("addPrinterButton");
        QTRY_VERIFY(add->isVisible());
        // Waits for the "+" to return before comparing, because the overlap can only arise once
        // the reloaded list is laid out again.
        const auto addClear = [&s, add] {
            auto* bar = s.find<QFrame>("snackBar");
            QVERIFY(bar && bar->isVisible());
            QTRY_VERIFY(add->isVisible());
            // Puts the "+" in window coordinates. The bar's geometry() is relative to its parent,
            // so the comparison holds for a bar placed directly in the window.
            const QRect plus(add->mapTo(&s.window, QPoint(0, 0)), add->size());
            QVERIFY2(!bar->geometry().intersects(plus), "the message lies over the \"+\"");
        };

        s.click(add);
        QTRY_VERIFY(s.form());
        QTest::keyClicks(s.inForm<QLineEdit>("printerNameField"), QStringLiteral("Barra"));
        QTest::keyClicks(s.inForm<QLineEdit>("printerAddressField"), QStringLiteral("127.0.0.1"));
        s.click(s.inForm<QPushButton>("printerFormSave"));
        QTRY_VERIFY(s.snacks.contains(QStringLiteral("Impresora agregada correctamente")));
        addClear();

        QTRY_COMPARE(s.stored().size(), 1);
        const qint64 id = s.stored().first().id;
        QTRY_VERIFY(s.card(id));
        s.click(s.card(id)->findChild<QToolButton*>("deletePrinterButton"));
        QTRY_VERIFY(s.dialog("deletePrinterDialog"));
        s.click(s.dialog("deletePrinterDialog")->findChild<QPushButton*>("deletePrinterDialogAccept"));
        QTRY_VERIFY(!s.card(id));
        // By now the first message may have gone and the delete need not show one, so the place is
        // checked only when there is a bar.
        if (s.find<QFrame>("snackBar"))
            addClear();
    }

    void anInvalidFormStaysOpenWithItsMessages()
    {
        Screen s;
        s.show();
        QTRY_VERIFY(s.find<QToolButton>("addPrinterButton")->isVisible());
        s.click(s.find<QToolButton>("addPrinterButton"));
        QTRY_VERIFY(s.form());
        // Both values are just wrong enough: "Ba" has two characters, and 300 is above the 255
        // that a part of an IPv4 address can hold.
        QTest::keyClicks(s.inForm<QLineEdit>("printerNameField"), QStringLiteral("Ba"));
        QTest::keyClicks(s.inForm<QLineEdit>("printerAddressField"), QStringLiteral("192.168.1.300"));
        s.click(s.inForm<QPushButton>("printerFormSave"));
        // Compared without waiting, since the form checks its values within the click itself and
        // sends nothing.
        QCOMPARE(s.inForm<QLabel>("printerNameFieldError")->text(),
                 QStringLiteral("Ingresa un valor mayor a 3 caracteres"));
        QCOMPARE(s.inForm<QLabel>("printerAddressFieldError")->text(), QStringLiteral("Ingrese una dirección válida"));
        // A spooler printer needs its queue.
        chooseItem(s.inForm<QComboBox>("printerInterfaceField"), QStringLiteral("USB"));
        QVERIFY(!s.inForm<QLineEdit>("printerAddressField")->isVisible());
        // The typed address stays the device until a queue is picked.
        QCOMPARE(s.inForm<QLabel>("printerDeviceName")->text(), QStringLiteral("wireless-Ba"));
        // The second save meets a different rule: the address no longer counts, but no queue has
        // been picked.
        s.click(s.inForm<QPushButton>("printerFormSave"));
        QTRY_VERIFY(s.inForm<QLabel>("printerDeviceError")->isVisible());
        QCOMPARE(s.inForm<QLabel>("printerDeviceError")->text(), QStringLiteral("Seleccione una impresora"));
        QVERIFY(s.form());
        QVERIFY(s.sim.simulator().requestsTo("POST", "/tpv/printers/1").isEmpty());
    }

    // A failed save keeps the form open as it was typed and says why above
    // it; the list is read again, and a second "Guardar" saves it.
    void aFailedSaveKeepsTheFormAsTyped_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused") << 400 << "Impresora duplicada";
        QTest::newRow("server error") << 500 << "Error interno";
    }
    void aFailedSaveKeepsTheFormAsTyped()
    {
        QFETCH(int, status);
        QFETCH(QString, reason);
        Screen s;
        s.sim.simulator().setFault("POST", "/tpv/printers/{tpvId}", SimFault::answer(status, {{"error", reason}}));
        s.show();
        QTRY_VERIFY(s.find<QToolButton>("addPrinterButton")->isVisible());
        // Counted before the form opens. The later check for exactly one more load therefore also
        // shows that opening the form does not reload the list.
        const int loads = s.groupLoads();
        s.click(s.find<QToolButton>("addPrinterButton"));
        QTRY_VERIFY(s.form());
        // Kept so that the check after the failure can tell the same dialog left open from a new
        // one with the values copied in.
        QDialog* form = s.form();
        QTest::keyClicks(s.inForm<QLineEdit>("printerNameField"), QStringLiteral("Barra"));
        QTest::keyClicks(s.inForm<QLineEdit>("printerAddressField"), QStringLiteral("127.0.0.1"));
        s.click(s.inForm<QCheckBox>("printerReceiptsSwitch"));
        s.click(s.inForm<QPushButton>("printerFormSave"));
        QTRY_VERIFY(s.inForm<QLabel>("printerFormFailure") && s.inForm<QLabel>("printerFormFailure")->isVisible());
        QCOMPARE(s.form(), form);
        QCOMPARE(s.inForm<QLabel>("printerFormFailure")->text(), reason);
        QVERIFY(wholeInside(s.inForm<QLabel>("printerFormFailure"), form));
        QCOMPARE(s.inForm<QLineEdit>("printerNameField")->text(), QStringLiteral("Barra"));
        QCOMPARE(s.inForm<QLineEdit>("printerAddressField")->text(), QStringLiteral("127.0.0.1"));
        QVERIFY(s.inForm<QCheckBox>("printerReceiptsSwitch")->isChecked());
        QVERIFY(s.inForm<QLineEdit>("printerNameField")->isEnabled());
        QVERIFY(s.inForm<QPushButton>("printerFormSave")->isVisible());
        // A failed save is followed by the list as the back office holds it.
        QTRY_COMPARE(s.groupLoads(), loads + 1);
        QVERIFY(s.stored().isEmpty());

        // Without the fault, the values still in the form are enough; nothing is typed again
        // before the second save.
        s.sim.simulator().clearFaults();
        s.click(s.inForm<QPushButton>("printerFormSave"));
        QTRY_VERIFY(!s.form());
        QTRY_COMPARE(s.stored().size(), 1);
        QCOMPARE(s.stored().first().name, QStringLiteral("Barra"));
        QVERIFY(s.stored().first().canPrintReceipts);
        // One refused request and one accepted: the failed save was not sent again on its own.
        QCOMPARE(s.sim.simulator().requestsTo("POST", "/tpv/printers/1").size(), 2);
    }

    void aFailedTestPrintIsShownAndTheFormStays()
    {
        Screen s;
        // Network printers share one port in this test bed, so the refusing printer takes the same
        // port on another loopback address. The typed address alone decides which of the two is
        // reached.
        LoopbackPrinter refusing(LoopbackPrinter::Mode::refuse, QStringLiteral("127.0.0.3"), s.printer.port());
        s.show();
        QTRY_VERIFY(s.find<QToolButton>("addPrinterButton")->isVisible());
        s.click(s.find<QToolButton>("addPrinterButton"));
        QTRY_VERIFY(s.form());
        // The name is left empty, which shows that a test print needs only the address.
        QTest::keyClicks(s.inForm<QLineEdit>("printerAddressField"), QStringLiteral("127.0.0.3"));
        s.click(s.inForm<QPushButton>("printerTestButton"));
        // Only the start is compared, which leaves room for a reason after the fixed text.
        QTRY_VERIFY(s.toast().startsWith(PrinterFormController::kTestFailed));
        QVERIFY(s.form());
    }

    void aFailedDeleteKeepsTheDialogAndThePrinter()
    {
        Screen s({demoPrinter()});
        s.sim.simulator().setFault("DELETE", "/tpv/printers/{id}", SimFault::answer(400, {{"error", "No"}}));
        s.show();
        QTRY_VERIFY(s.card(1));
        // Taken after the card is shown, so it is the list as loaded from the back office and not
        // the one this test stored.
        const QList<Printer> listed = s.stored();
        const int opened = s.groupLoads();
        s.click(s.card(1)->findChild<QToolButton*>("deletePrinterButton"));
        QTRY_VERIFY(s.dialog("deletePrinterDialog"));
        QDialog* confirm = s.dialog("deletePrinterDialog");
        s.click(confirm->findChild<QPushButton*>("deletePrinterDialogAccept"));
        // The checks after this do not wait, so the answer must have arrived by the time the
        // button shows again.
        QTRY_VERIFY(confirm->findChild<QPushButton*>("deletePrinterDialogAccept")->isVisible());
        QVERIFY(confirm->findChild<QPushButton*>("deletePrinterDialogCancel")->isEnabled());
        QVERIFY(s.dialog("deletePrinterDialog"));
        // The dialog says why; the list is read again and still holds it.
        QCOMPARE(confirm->findChild<QLabel*>("deletePrinterDialogFailure")->text(), QStringLiteral("No"));
        QVERIFY(confirm->findChild<QLabel*>("deletePrinterDialogFailure")->isVisible());
        // The dialog grows for the failure: its title and the failure are read whole.
        for (const char* name : {"deletePrinterDialogTitle", "deletePrinterDialogFailure"})
            QTRY_VERIFY2(wholeInside(confirm->findChild<QLabel*>(name), confirm), name);
        // Exactly one more load: the failure reloads the list once, and the dialog stays open
        // meanwhile.
        QTRY_COMPARE(s.groupLoads(), opened + 1);
        QTRY_VERIFY(s.card(1));
        QCOMPARE(s.stored(), listed);
        // Counted anew after that reload, so the check at the end concerns the cancelling alone.
        const int loads = s.groupLoads();

        // Cancelling closes it without a reload.
        s.click(confirm->findChild<QPushButton*>("deletePrinterDialogCancel"));
        QTRY_VERIFY(!s.dialog("deletePrinterDialog"));
        QVERIFY(s.card(1));
        QCOMPARE(s.groupLoads(), loads);
    }

    // The list opens as the back office holds it, whatever was stored.
    void theListOpensAsTheBackOfficeHoldsIt()
    {
        // The store knows only printer 9 and the back office only printer 1. Since the stored list
        // is not empty, Screen leaves the back office's printer in place; after loading, store and
        // screen hold printer 1 alone.
        Printer gone = demoPrinter();
        gone.id = 9;
        gone.name = QStringLiteral("Barra vieja");
        Screen s({gone});
        s.show();
        QTRY_VERIFY(s.card(1));
        QVERIFY(!s.card(9));
        QCOMPARE(s.cardText(1, "printerCardName"), QStringLiteral("Cocina caliente"));
        QCOMPARE(s.stored().size(), 1);
        QCOMPARE(s.stored().first().id, qint64(1));
    }

    // A delete whose answer is lost is found out from the back office. When
    // it cannot be read either, the dialog says so and stays; the next tap
    // reads first, finds the printer gone, and sends nothing.
    void aDeleteWhoseAnswerIsLostIsFoundOut()
    {
        Screen s({demoPrinter()});
        // Shortened so that requests that get no answer fail quickly and the test does not sit
        // through the usual timeout.
        s.sim.api()->setTimeout(std::chrono::milliseconds(300));
        s.show();
        QTRY_VERIFY(s.card(1));
        // Both faults come after the first load, which needs the same back office. The delete is
        // carried out but its answer is lost, and the failing read keeps the screen from learning
        // that.
        s.sim.simulator().setFault("DELETE", "/tpv/printers/{id}", SimFault::closed());
        s.sim.simulator().setFault("GET", "/tpv/{id}", SimFault::closed());
        s.click(s.card(1)->findChild<QToolButton*>("deletePrinterButton"));
        QTRY_VERIFY(s.dialog("deletePrinterDialog"));
        QDialog* confirm = s.dialog("deletePrinterDialog");
        s.click(confirm->findChild<QPushButton*>("deletePrinterDialogAccept"));
        QTRY_VERIFY(confirm->findChild<QLabel*>("deletePrinterDialogFailure")->isVisible());
        QCOMPARE(confirm->findChild<QLabel*>("deletePrinterDialogFailure")->text(), kUnknownOutcomeText);
        QVERIFY(s.dialog("deletePrinterDialog"));
        for (const char* name : {"deletePrinterDialogTitle", "deletePrinterDialogFailure"})
            QTRY_VERIFY2(wholeInside(confirm->findChild<QLabel*>(name), confirm), name);
        // The list could not be read again: it says why.
        QTRY_VERIFY(s.find<QLabel>("printersFailure")->isVisible());
        QCOMPARE(s.find<QLabel>("printersFailure")->text(), kConnectionErrorText);

        // The back office can be read again, so the second tap finds printer 1 gone and treats the
        // delete as done.
        s.sim.simulator().clearFaults();
        s.click(confirm->findChild<QPushButton*>("deletePrinterDialogAccept"));
        QTRY_VERIFY(!s.dialog("deletePrinterDialog"));
        QTRY_VERIFY(!s.card(1));
        // One request in all, the one from the first tap. A second DELETE would mean that the tap
        // had not read first.
        QCOMPARE(s.sim.simulator().requestsTo("DELETE", "/tpv/printers/1").size(), 1);
        QVERIFY(s.stored().isEmpty());
        QTRY_VERIFY(s.find<QLabel>("printersEmptyText")->isVisible());
    }

    void aSearchThatCannotListWaitsEmpty_data()
    {
        QTest::addColumn<bool>("tapBeside");
        QTest::newRow("closed with Cerrar") << false;
        QTest::newRow("closed by a tap beside it") << true;
    }
    void aSearchThatCannotListWaitsEmpty()
    {
        QFETCH(bool, tapBeside);
        Screen s;
        // The test keeps its own pointer to the scanner, so it can still ask whether the scan has
        // ended after the dialog and its controller are closed.
        auto scanner = std::make_shared<PrinterScanner>(std::make_shared<UnreachableSpooler>());
        s.show([scanner] { return std::make_shared<PrinterDiscoveryController>(scanner); });
        QTRY_VERIFY(s.find<QToolButton>("addPrinterButton")->isVisible());
        s.click(s.find<QToolButton>("addPrinterButton"));
        QTRY_VERIFY(s.form());
        chooseItem(s.inForm<QComboBox>("printerInterfaceField"), QStringLiteral("USB"));
        g_logged.clear();
        // Installed only for the search, and the guard puts the previous handler back on every way
        // out, including the early return of a failed check.
        const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
        auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        s.click(s.inForm<QPushButton>("printerSearchButton"));
        QTRY_VERIFY(s.dialog("printerSearchDialog"));
        QDialog* search = s.dialog("printerSearchDialog");
        // The log is the only place where the failure shows. Waiting for it proves that the
        // spooler was asked before the dialog is checked to be still searching, without a card.
        QTRY_VERIFY(g_logged.contains(QStringLiteral("ERROR: la cola no responde")));
        QCOMPARE(search->findChild<QLabel*>("printerSearchSubtitle")->text(), QStringLiteral("Buscando..."));
        QVERIFY(search->findChildren<QPushButton*>("printerSearchCard").isEmpty());

        if (tapBeside) {
            // The veil over the form, where the form's own controls are.
            ScrimOverlay* scrim = ModalScrim::scrimOf(search);
            QVERIFY(scrim);
            // A point near the overlay's top left corner, given explicitly because a click without
            // a position goes to the middle of the widget.
            QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            s.click(search->findChild<QPushButton*>("printerSearchClose"));
        }
        QTRY_VERIFY(!s.dialog("printerSearchDialog"));
        QVERIFY(!scanner->isScanning());
        // With no name or address typed and no queue picked, there is no device to show. Closing
        // the search must leave that as it was.
        QCOMPARE(s.inForm<QLabel>("printerDeviceName")->text(), QStringLiteral("Sin seleccionar"));
        QVERIFY(s.form());
    }

    void theScanRefreshesUntilItIsClosed()
    {
        // Declared first, so it is in place before the scan sets a timer and is destroyed after
        // the scanner and the controller.
        ManualClock clock;
        auto queues = std::make_shared<ListedQueues>();
        queues->set({QStringLiteral("caja")});
        auto scanner = std::make_shared<PrinterScanner>(queues);
        PrinterDiscoveryController discovery(scanner);
        discovery.startUsbScan();
        // The first list arrives without the clock being moved: the scan asks at once and waits
        // only between refreshes. For a spooler queue, the name is repeated as the second value
        // and the os is "N/A".
        QTRY_COMPARE(discovery.state().printers,
                     (QList<FoundPrinter>{{QStringLiteral("caja"), QStringLiteral("caja"), FoundPrinter::Kind::usb,
                                           false, QString(), QStringLiteral("N/A")}}));

        // Each refresh replaces the whole list.
        queues->set({QStringLiteral("barra"), QStringLiteral("caja")});
        // The next timer is set only after the last answer has been handled. Moving the clock
        // before that would pass no timer, and the refresh would never come.
        QTRY_COMPARE(clock.pendingTimers(), 1);
        clock.advance(PrinterScanner::kRefreshInterval);
        QTRY_COMPARE(discovery.state().printers.size(), 2);
        QCOMPARE(discovery.state().printers.first().name, QStringLiteral("barra"));

        // Waits until a refresh is pending again, so that closing has a timer to cancel.
        QTRY_COMPARE(clock.pendingTimers(), 1);
        discovery.close();
        // Closing a second time must do nothing.
        discovery.close();
        QVERIFY(!scanner->isScanning());
        QCOMPARE(clock.pendingTimers(), 0);
        const int asked = queues->asked();
        queues->set({});
        // Three intervals would be time enough for another refresh if the scan were still alive.
        // The spooler is not asked again, and the last list of two stays although the queues are
        // now empty.
        clock.advance(PrinterScanner::kRefreshInterval * 3);
        QCOMPARE(queues->asked(), asked);
        QCOMPARE(discovery.state().printers.size(), 2);
    }

    void aSpoolerPrinterIsFoundTestedAndSaved()
    {
        // This test needs a running print scheduler, so it is skipped, not failed, where there is
        // none.
        if (!CupsTools::schedulerRuns())
            QSKIP("No CUPS scheduler is reachable (scripts/test starts one)");
        Screen s;
        // A second loopback printer that stands behind the CUPS queue. It is separate from the one
        // network printers use, so a job arriving here has come through the spooler.
        LoopbackPrinter device(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.1"));
        SpoolerQueue spoolerQueue(QStringLiteral("pos-settings"), device.port());
        const QString queue = spoolerQueue.name();
        s.show();
        QTRY_VERIFY(s.find<QToolButton>("addPrinterButton")->isVisible());
        s.click(s.find<QToolButton>("addPrinterButton"));
        QTRY_VERIFY(s.form());
        QTest::keyClicks(s.inForm<QLineEdit>("printerNameField"), QStringLiteral("Caja USB"));
        chooseItem(s.inForm<QComboBox>("printerInterfaceField"), QStringLiteral("USB"));
        QCOMPARE(s.inForm<QLabel>("printerDeviceName")->text(), QStringLiteral("Sin seleccionar"));
        s.click(s.inForm<QPushButton>("printerSearchButton"));
        QTRY_VERIFY(s.dialog("printerSearchDialog"));
        QDialog* search = s.dialog("printerSearchDialog");
        // The queue does not exist yet, so the dialog opens still searching. The card can then
        // only come from a later refresh.
        QCOMPARE(search->findChild<QLabel*>("printerSearchSubtitle")->text(), QStringLiteral("Buscando..."));

        // The queue appears in the list while the dialog is open.
        const QString added = spoolerQueue.add();
        // add() returns the reason when it fails and an empty text when the queue is there.
        QVERIFY2(added.isEmpty(), qPrintable(added));
        QPushButton* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The cards are looked up anew on each try, because a refresh may replace them.
                // They are matched by queue name, since the machine may have other queues.
                for (auto* candidate : search->findChildren<QPushButton*>("printerSearchCard"))
                    if (candidate->property("printerName").toString() == queue)
                        card = candidate;
                return card != nullptr;
            }(),
            10000);
        s.click(card);
        QTRY_VERIFY(!s.dialog("printerSearchDialog"));
        QCOMPARE(s.inForm<QLabel>("printerDeviceName")->text(), queue);
        // Closing the dialog ended the scan.
        QVERIFY(!s.registry.get<PrinterScanner>()->isScanning());

        s.click(s.inForm<QPushButton>("printerTestButton"));
        // The job passes through the scheduler before it reaches the device, so it gets far longer
        // than the usual wait.
        QTRY_COMPARE_WITH_TIMEOUT(device.jobs().size(), 1, 30000);
        // A test print that works shows no toast; only a failure does.
        QVERIFY(s.toast().isEmpty());

        s.click(s.inForm<QPushButton>("printerFormSave"));
        QTRY_VERIFY(!s.form());
        const QJsonObject body = lastBody(s.sim, "POST", "/tpv/printers/1");
        // The screen calls the printer USB, the body says "Bluetooth", and the store keeps usb.
        // The queue's name is what the three have in common.
        QCOMPARE(body.value("connectionType").toString(), QStringLiteral("Bluetooth"));
        QCOMPARE(body.value("connectionData").toString(), queue);
        QCOMPARE(body.value("bluetoothName").toString(), queue);
        QTRY_COMPARE(s.stored().size(), 1);
        QCOMPARE(s.stored().first().connectionType, PrinterInterface::usb);
        QCOMPARE(s.stored().first().connectionData.name, queue);
    }
};

// Real widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestPrintersScreens)
#include "test_printers_screens.moc"
