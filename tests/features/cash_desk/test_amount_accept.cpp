/*
 * Amount entries are built with their real widgets, typed into, and their accept buttons checked
 * for being enabled or not. Screens holds the simulator, the store, the registry and the parent
 * window; build() turns an entry's name into an Entry, and type() sends the text to its field or
 * pad. The names in the data table are the link between the parts, since build() picks the widget
 * by comparing them. No accept button is clicked, so the test ends at the enabled state.
 */
#include "support/shift_fixture.h"

#include "app/register_dependencies.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/cash_flows/presentation/cash_flow_page.h"
#include "features/cash_desk/payment/presentation/change_amount_dialog.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/cash_desk/payment/presentation/payment_row_view.h"
#include "features/cash_desk/shift/presentation/close_shift_controller.h"
#include "features/cash_desk/shift/presentation/close_shift_dialog.h"
#include "features/cash_desk/shift/presentation/open_shift_form.h"
#include "features/cash_desk/shift/presentation/shift_controller.h"
#include "features/sales/presentation/numpad/numpad_page.h"
#include "features/sales/presentation/open_shift/open_shift_controller.h"
#include "features/sales/presentation/open_shift/open_shift_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const PaymentMethod kCash{1, QStringLiteral("Efectivo")};
const PaymentMethod kCard{2, QStringLiteral("Tarjeta")};

// One amount entry on screen: where the text goes and the button that takes it.
struct Entry {
    // Widgets are not owned here: the root is a child of the Screens window, which deletes it.
    QWidget* root = nullptr;
    QLineEdit* field = nullptr;        // a typed field; none for a pad
    // A list, because the cash flow page has two buttons that take the same amount.
    QList<QPushButton*> accept;
};

// Every pad and field that takes an amount, built for real over the
// simulator (demo seed) and a real store, shown offscreen.
struct Screens {
    // Declared first, so the simulator and the store exist before the registry is filled and are
    // destroyed after the registry and the window.
    ShiftFixture f;
    ServiceRegistry registry;
    QWidget window;

    Screens()
    {
        // The preferences must be stored before hooks() is used, because its prefs hook
        // dereferences what the store returns.
        f.storePrefs();
        registerFeatureModules(registry);
        f.sim.registerInto(registry);
        // The lambda keeps its own copy of the store handle, so the screens work on the same store
        // as the fixture.
        registry.registerLazySingleton<LocalStore>([store = f.store](ServiceRegistry&) { return store; });
        window.resize(1024, 800);
        window.show();
    }

    ShiftScreenHooks hooks()
    {
        ShiftScreenHooks h;
        // The hook captures this, so a page that uses the hooks must not outlive the Screens
        // object.
        h.prefs = [this] { return *f.storedPrefs(); };
        h.employee = [] {
            Employee e;
            e.id = ShiftFixture::kCashier;
            e.name = QStringLiteral("Lucía Hernández");
            return e;
        };
        h.printers = [] { return QList<Printer>{}; };
        h.paymentMethods = [] { return QList<PaymentMethod>{kCash, kCard}; };
        return h;
    }

    template <typename T>
    T* child(QWidget* root, const QString& name)
    {
        // Gives null when no child has that object name; the test checks the buttons and the field
        // before it relies on them.
        return root->findChild<T*>(name);
    }

    // The name selects the branch by exact comparison. The last branch has no test of its own and
    // takes whatever is left, today "counted amount" and "closing fund", so a new entry needs its
    // own branch before it.
    Entry build(const QString& entry)
    {
        Entry e;
        if (entry == QStringLiteral("price pad") || entry == QStringLiteral("weight pad")) {
            const NumpadType type = entry == QStringLiteral("price pad") ? NumpadType::price : NumpadType::weight;
            e.root = new NumpadPage(QStringLiteral("Jamón serrano"), type, std::nullopt, &window);
            e.accept = {child<QPushButton>(e.root, QStringLiteral("numpadAccept"))};
        } else if (entry == QStringLiteral("payment amount")) {
            // The callback is left empty because the test reads the button and does not press it.
            e.root = new ChangeAmountDialog(&window, 10, 999999.99, {});
            e.field = child<QLineEdit>(e.root, QStringLiteral("changeAmountField"));
            e.accept = {child<QPushButton>(e.root, QStringLiteral("changeAmountAccept"))};
        } else if (entry == QStringLiteral("cash received")) {
            // A cash row of 10.00, so the 12.50 typed by the good row of the table covers it.
            Payment row;
            row.id = 1;
            row.amount = 10;
            row.paymentMethod = kCash.name;
            auto bill = registry.get<PaymentController>();
            e.root = new PaymentRowView(*bill, row, false, {kCash, kCard}, {}, &window);
            m_bills.push_back(bill); // the row refers to it
            e.field = child<QLineEdit>(e.root, QStringLiteral("cashReceivedField"));
            e.accept = {child<QPushButton>(e.root, QStringLiteral("chargeRowButton"))};
        } else if (entry == QStringLiteral("cash flow")) {
            // The shift is opened before the page is built, so the page starts with one in place.
            f.openShift(500);
            e.root = new CashFlowPage(registry, hooks(), &window);
            // The comments are given, so only the amount decides.
            QTest::keyClicks(child<QLineEdit>(e.root, QStringLiteral("cashFlowCommentsField")),
                             QStringLiteral("Cambio para la caja"));
            e.field = child<QLineEdit>(e.root, QStringLiteral("cashFlowAmountField"));
            e.accept = {child<QPushButton>(e.root, QStringLiteral("depositButton")),
                        child<QPushButton>(e.root, QStringLiteral("outflowButton"))};
        } else if (entry == QStringLiteral("opening fund, shift page")) {
            // The shift page's form and its controller, wired as the page wires them.
            auto controller = registry.get<ShiftController>();
            auto* form = new OpenShiftForm(&window);
            QObject::connect(form, &OpenShiftForm::amountChanged, controller.get(),
                             &ShiftController::setOpenShiftAmount);
            // Closes the loop: typing calls setOpenShiftAmount, the controller announces its new
            // state, and the form draws it, button included. The form is the context object, so
            // the connection ends with it. The lambda holds a plain pointer, since a shared one
            // stored in the controller's own connection would keep the controller alive for good.
            QObject::connect(controller.get(), &ControllerBase::stateChanged, form,
                             [form, c = controller.get()] { form->render(c->state()); });
            // The signal comes with a change, so the first state has to be drawn by hand.
            form->render(controller->state());
            // Keeps the controller alive after build() returns; the form's connection holds just a
            // plain pointer to it.
            m_shifts.push_back(controller);
            e.root = form;
            e.field = child<QLineEdit>(e.root, QStringLiteral("openShiftAmount"));
            e.accept = {child<QPushButton>(e.root, QStringLiteral("openShiftButton"))};
        } else if (entry == QStringLiteral("opening fund, sale screen")) {
            e.root = new OpenShiftDialog(&window, registry.get<OpenShiftController>(), SaleScreenContext{});
            e.field = child<QLineEdit>(e.root, QStringLiteral("openShiftAmountField"));
            e.accept = {child<QPushButton>(e.root, QStringLiteral("openShiftButton"))};
        } else {
            auto controller = registry.get<CloseShiftController>();
            // The controller gets the same payment methods as the dialog, and gets them first, so
            // its state is ready when the dialog is built.
            controller->initCloseShift({kCash, kCard});
            e.root = new CloseShiftDialog(&window, controller, Shift{}, {kCash, kCard}, ShiftFixture::kCashier);
            e.field = child<QLineEdit>(e.root, entry == QStringLiteral("counted amount")
                                                    ? QStringLiteral("closingAmount1")
                                                    : QStringLiteral("finalCashField"));
            e.accept = {child<QPushButton>(e.root, QStringLiteral("submitCloseShiftButton"))};
        }
        // A child added to a window that is already visible stays hidden until it is shown itself.
        e.root->show();
        return e;
    }

    // Types the text: into the field, or key by key on the pad's keys.
    void type(const Entry& e, const QString& text)
    {
        if (e.field) {
            e.field->setFocus();
            // Selecting first makes the typed text replace what the field was filled with, instead
            // of joining it.
            e.field->selectAll();
            QTest::keyClicks(e.field, text);
            return;
        }
        // Each character presses the first button whose label is exactly that character, and break
        // keeps it to one press. A character without a key presses nothing.
        for (const QChar key : text) {
            for (QPushButton* button : e.root->findChildren<QPushButton*>()) {
                if (button->text() == QString(key)) {
                    button->click();
                    break;
                }
            }
        }
    }

private:
    // The rows hold a reference to their controller, so it must stay alive after the local pointer
    // in build() is gone.
    std::vector<std::shared_ptr<PaymentController>> m_bills;
    std::vector<std::shared_ptr<ShiftController>> m_shifts;
};

} // namespace

// One rule for every amount entry: while what is typed is refused, the
// button that would take it stays disabled, so a refused amount never
// reaches an order, a payment or the back office.
class TestAmountAccept : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusedTextLeavesAcceptDisabled_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");

        QTest::newRow("price pad: 20 digits") << "price pad" << "99999999999999999999" << false;
        // The price pad reads its digits as cents: 100000000 is 1,000,000.00, one cent more than
        // 999,999.99. In the same way 1250 below is 12.50.
        QTest::newRow("price pad: one past the largest") << "price pad" << "100000000" << false;
        QTest::newRow("price pad: 12.50") << "price pad" << "1250" << true;
        // The weight pad has a decimal key and takes whole kilos as typed, so 150 means 150 kg; it
        // has an upper limit and refuses 0 as well.
        QTest::newRow("weight pad: 150 kg") << "weight pad" << "150" << false;
        QTest::newRow("weight pad: 0") << "weight pad" << "0" << false;
        QTest::newRow("weight pad: 0.250") << "weight pad" << "0.250" << true;

        // These names must match the ones build() compares. None of them ends in " pad", which is
        // how the test knows that a field must exist.
        const QStringList fields{"payment amount", "cash received", "cash flow", "opening fund, shift page",
                                 "opening fund, sale screen", "counted amount", "closing fund"};
        for (const QString& field : fields) {
            const auto row = [&](const char* name, const QString& text, bool taken) {
                QTest::newRow(qPrintable(field + QStringLiteral(": ") + QLatin1String(name))) << field << text << taken;
            };
            row("letters", QStringLiteral("abc"), false);
            // One cent past the largest amount, 999,999.99, so the row sits right at the limit.
            row("past the largest", QStringLiteral("1000000"), false);
            row("20 digits", QStringLiteral("99999999999999999999"), false);
            row("three decimals", QStringLiteral("12.345"), false);
            row("comma", QStringLiteral("1,5"), false);
            row("negative", QStringLiteral("-5"), false);
            // A general number parser would read this as 1000, so the entry has to be stricter
            // than that.
            row("exponent", QStringLiteral("1e3"), false);
            row("a good amount", QStringLiteral("12.50"), true);
        }
    }

    void refusedTextLeavesAcceptDisabled()
    {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        // Each row gets its own simulator, store and screens, so nothing typed or opened in one
        // row reaches the next.
        Screens screens;
        QVERIFY(screens.f.sim.isReady());
        const Entry e = screens.build(entry);
        QVERIFY(e.root);
        QVERIFY(!e.accept.isEmpty());
        if (!entry.endsWith(QStringLiteral(" pad")))
            QVERIFY(e.field);
        screens.type(e, text);
        for (QPushButton* accept : e.accept) {
            QVERIFY(accept);
            // Read straight after typing, with no wait, so the button has to follow the text at
            // once.
            QCOMPARE(accept->isEnabled(), taken);
        }
    }
};

// Real widgets are built, so a full GUI application is needed.
QTEST_MAIN(TestAmountAccept)
#include "test_amount_accept.moc"
