/*
 * Opens five forms in turn, presses Enter in the first field and checks that focus moves to the
 * next one while no button is clicked and the form stays open. Forms sets up the simulator, the
 * registry and a parent window, and build() makes the dialog a row names. The test finds fields by
 * object name, so the rows depend on the names the dialogs give them.
 */
#include "support/shift_fixture.h"

#include "app/register_dependencies.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/shift/presentation/close_shift_controller.h"
#include "features/cash_desk/shift/presentation/close_shift_dialog.h"
#include "features/customers/presentation/customer_form_dialog.h"
#include "features/customers/presentation/customers_controller.h"
#include "features/kitchen/presentation/devices/kitchen_device_form_dialog.h"
#include "features/kitchen/presentation/devices/kitchen_devices_controller.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/screen/save_ticket_dialog.h"
#include "features/settings/presentation/printers/printer_form_controller.h"
#include "features/settings/presentation/printers/printer_form_dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Two methods give the shift-close form two amount fields, so that its first field has a next one
// to move to.
const PaymentMethod kCash{1, QStringLiteral("Efectivo")};
const PaymentMethod kCard{2, QStringLiteral("Tarjeta")};

// The forms of several fields, built for real over the simulator and a real
// store, each in a window shown offscreen.
struct Forms {
    // Members are destroyed from the last to the first, so the window goes before the context, the
    // order, the registry and the fixture. Keep this order when adding a member that a dialog
    // uses.
    ShiftFixture f;
    ServiceRegistry registry;
    // Outlive the window: the ticket dialog refers to both until it goes.
    std::shared_ptr<CurrentOrderController> order;
    SaleScreenContext context;
    QWidget window;

    Forms()
    {
        f.storePrefs();
        registerFeatureModules(registry);
        f.sim.registerInto(registry);
        // The registry hands out the fixture's own store, the one the preferences were written to
        // above.
        registry.registerLazySingleton<LocalStore>([store = f.store](ServiceRegistry&) { return store; });
        window.resize(1024, 800);
        window.show();
    }

    // Any name not matched above the end gives the shift-close dialog, so a misspelt form in a row
    // builds that one and then fails on its field names.
    QDialog* build(const QString& form)
    {
        if (form == QStringLiteral("customer"))
            return new CustomerFormDialog(&window, registry.get<CustomersController>(), std::nullopt);
        if (form == QStringLiteral("printer"))
            return new PrinterFormDialog(&window, registry.get<PrinterFormController>(), nullptr, {});
        if (form == QStringLiteral("kitchen screen"))
            return new KitchenDeviceFormDialog(&window, registry.get<KitchenDevicesController>(), std::nullopt, {});
        if (form == QStringLiteral("ticket")) {
            // The context holds a bare pointer, so the shared pointer is kept in the member and
            // set before the dialog gets the context.
            order = registry.get<CurrentOrderController>();
            context.order = order.get();
            return new SaveTicketDialog(&window, context, false);
        }
        auto controller = registry.get<CloseShiftController>();
        // The controller is set up with the same methods, in the same order, as the dialog is
        // given below.
        controller->initCloseShift({kCash, kCard});
        return new CloseShiftDialog(&window, controller, Shift{}, {kCash, kCard}, ShiftFixture::kCashier);
    }
};

} // namespace

// Enter ends a field, not the form: in any field but the last it moves on to
// the next one, and the form is never sent half filled in.
class TestFormEnter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enterInAFieldMovesToTheNextOne_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("next");

        QTest::newRow("customer") << "customer" << "customerNameField" << "customerCodeField";
        QTest::newRow("printer") << "printer" << "printerNameField" << "printerAddressField";
        QTest::newRow("kitchen screen") << "kitchen screen" << "kitchenDeviceNameField"
                                        << "kitchenDeviceAddressField";
        QTest::newRow("ticket") << "ticket" << "ticketNameField" << "ticketCommentField";
        QTest::newRow("shift close") << "shift close" << "closingAmount0" << "closingAmount1";
    }

    void enterInAFieldMovesToTheNextOne()
    {
        QFETCH(QString, form);
        QFETCH(QString, first);
        QFETCH(QString, next);
        Forms forms;
        QVERIFY(forms.f.sim.isReady());
        QDialog* dialog = forms.build(form);
        dialog->show();
        // A widget has focus only in the active window; without this wait the hasFocus() checks
        // below could fail whatever Enter does.
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // In a dialog, Enter can click a default button even while a field has focus. Watching
        // every push button catches that, including a button that would not close the form. The
        // spies are held by pointer because a QObject cannot be copied into a list.
        QList<std::shared_ptr<QSignalSpy>> presses;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            presses << std::make_shared<QSignalSpy>(button, &QPushButton::clicked);

        auto* field = dialog->findChild<QWidget*>(first);
        QVERIFY(field);
        field->setFocus(Qt::MouseFocusReason);
        QVERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Return);

        // Checked before focus, so that a form sent by Enter is reported as a click and not as a
        // field that lost its focus.
        for (const auto& pressed : presses)
            QCOMPARE(pressed->count(), 0);
        QVERIFY(dialog->isVisible());
        auto* following = dialog->findChild<QWidget*>(next);
        QVERIFY(following);
        QVERIFY(following->hasFocus());
        // The keypad's Enter alike.
        QTest::keyClick(following, Qt::Key_Enter, Qt::KeypadModifier);
        // The second field may be the form's last, so here only the form's staying open and unsent
        // is checked, not where focus goes.
        QVERIFY(dialog->isVisible());
        for (const auto& pressed : presses)
            QCOMPARE(pressed->count(), 0);
        dialog->close();
    }
};

QTEST_MAIN(TestFormEnter)
#include "test_form_enter.moc"
