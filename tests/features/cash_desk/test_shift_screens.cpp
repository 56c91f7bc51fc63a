/*
 * Drives the shift, closed-shift and cash-flow pages with real mouse and key events, and checks
 * what follows on the screen, in the simulator's requests, in the local store and at a loopback
 * printer. Screens builds that whole setting anew for a test, which then prepares data, goes to a
 * route and waits for the page to settle. Two kinds of time are at work: a manual clock that the
 * test moves for cash-flow readings and printer rests, and the real time that the QTRY checks
 * spend waiting for network and events. settleLoad and letPrintersWork combine the two, so a page
 * that reads periodically needs them and not a plain wait.
 */
#include "support/escpos_decoder.h"
#include "support/loopback_printer.h"
#include "support/manual_clock.h"
#include "support/print_samples.h"
#include "support/run_task.h"
#include "support/shift_fixture.h"
#include "support/stored_printing.h"

#include "core/api/unsure_writes.h"
#include "core/local_store/store_keys.h"
#include "features/cash_desk/cash_flows/presentation/cash_flow_controller.h"
#include "features/cash_desk/payment/data/unclosed_sale_records.h"
#include "features/cash_desk/payment/data/unclosed_sales_register.h"
#include "features/cash_desk/shift/presentation/close_shift_controller.h"
#include "features/cash_desk/shift/presentation/close_shift_dialog.h"
#include "features/cash_desk/shift/presentation/shift_controller.h"
#include "features/cash_desk/shift_module.h"
#include "features/cash_desk/shift_routes.h"
#include "features/printing/presentation/printing_controller.h"
#include "model/records/typed_records.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/widgets/dialog_answer_seam.h"

#include <QApplication>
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

// The stored printer and the loopback listener must share this address; with different ones the
// jobs would go where nothing listens.
const QString kPrinterAddress = QStringLiteral("127.0.0.2");

Employee cashier()
{
    Employee e;
    e.id = ShiftFixture::kCashier;
    e.name = QStringLiteral("Lucía Hernández");
    // With this permission the money lines are shown and no PIN is asked. Tests of the restricted
    // cashier switch it off before they go to the page.
    e.viewCashClosing = true;
    e.deleteOpenTicketItems = true;
    return e;
}

// Used both for the store and for the list the pages see. A printer for receipts is what makes the
// print button appear on the shift page.
Printer receiptPrinter()
{
    Printer p = PrintSamples::printerAt(1, QStringLiteral("Caja"), kPrinterAddress);
    p.canPrintReceipts = true;
    p.canPrintOrders = false;
    return p;
}

// The shift screens of "Caja principal" in a window with a router, over the
// simulator, a real store and a receipt printer listening on loopback.
struct Screens : ShiftFixture {
    // Members are destroyed in reverse order, so the window and the pages in it go before the
    // registry, the printer and the clock declared here. Keep the window after them.
    ManualClock clock;
    LoopbackPrinter printer{LoopbackPrinter::Mode::record, kPrinterAddress};
    ServiceRegistry registry;
    // The hooks read prefs, employee and printers when a page asks, so a test may change them
    // after construction and the pages see the new values.
    AppPrefs prefs;
    Employee employee = cashier();
    QList<Printer> printers{receiptPrinter()};
    // Null unless a test sets it. The register it points to is a local of that test, declared
    // after this object and so destroyed first; a QPointer then turns null by itself.
    QPointer<UnclosedSales> unclosed;
    QWidget window;
    QStackedWidget* stack = new QStackedWidget(&window);
    AppRouter* router = nullptr;
    QStringList snacks;

    Screens()
    {
        // The preferences must be stored before the next line, which dereferences what it reads
        // back.
        storePrefs();
        prefs = *storedPrefs();
        // Printers are supplied twice: here for the printing that works from the store, and as the
        // list the hooks return. Clearing only that list hides the print button and leaves the
        // stored printer in place.
        runTask(store->saveLocal(StoreKeys::printers, storedList<PrinterModel>(printers)));
        registerShiftModule(registry);
        sim.registerInto(registry);
        // A local copy, because a lambda cannot capture a member of the base class by name. The
        // factories then hold the store itself and need no pointer to this object.
        auto shared = store;
        registry.registerLazySingleton<LocalStore>([shared](ServiceRegistry&) { return shared; });
        const quint16 port = printer.port();
        registry.registerFactory<PrintRequests>([shared, port](ServiceRegistry&) -> std::shared_ptr<PrintRequests> {
            return storedPrinting(shared, port);
        });

        router = new AppRouter(stack, [] { return AuthenticationStatus::authenticated; });
        // The hooks are handed over as a function and not as a value, so what a test sets after
        // construction, such as the register of unclosed sales, still reaches the pages.
        addShiftRoutes(*router, registry, [this] { return hooks(); });
        auto* snackHost = new SnackBarHost(&window);
        // Collects the messages as they appear, so a test can check a text even after its bar has
        // gone, and can also check that a text did not come.
        QObject::connect(snackHost, &SnackBarHost::barShown, &window, [this](const QString& m) { snacks << m; });
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(stack);
        window.resize(1024, 900);
        // The window has to be shown: Qt reports the children of a hidden window as not visible,
        // and the checks here rest on isVisible().
        window.show();
    }

    ShiftScreenHooks hooks()
    {
        ShiftScreenHooks h;
        // Copied when the hooks are built, unlike the functions below, which look at the current
        // value on every call. It must therefore be set before the page is opened.
        h.unclosedSales = unclosed;
        h.prefs = [this] { return prefs; };
        h.employee = [this] { return employee; };
        h.printers = [this] { return printers; };
        // This order numbers the fields of the closing sheet: closingAmount0 is Efectivo,
        // closingAmount1 Tarjeta and closingAmount2 Transferencia. Reordering the list would make
        // the tests type into the wrong field.
        h.paymentMethods = [] {
            return QList<PaymentMethod>{{1, "Efectivo"}, {2, "Tarjeta"}, {3, "Transferencia"}};
        };
        // Brings what the repository wrote to the store, such as a new current shift id, into the
        // copy the pages read. If nothing is stored, the present copy stays.
        h.reloadAppPrefs = [this]() -> QCoro::Task<void> {
            const BoxValue stored = co_await store->loadLocal(StoreKeys::appPrefs);
            prefs = storedEntity<AppPrefsModel>(stored).value_or(prefs);
        };
        return h;
    }

    // Searches the whole window, dialogs included. A widget of a page should be looked up with
    // inPage, as another page in the stack could hold one of the same name.
    template <typename T>
    T* find(const QString& name) const
    {
        return window.findChild<T*>(name);
    }

    // Null when there is no current page or no such widget, so it can be polled inside a QTRY
    // check while the router is still changing pages.
    template <typename T>
    T* inPage(const QString& name) const
    {
        return router->currentPage() ? router->currentPage()->findChild<T*>(name) : nullptr;
    }

    // False both for a hidden widget and for a missing one. A test that needs a widget not to
    // exist at all checks inPage for null instead.
    bool visible(const QString& name) const
    {
        auto* widget = inPage<QWidget>(name);
        return widget && widget->isVisible();
    }

    // Opens a shift on the back office; the terminal's prefs then name it.
    qint64 openShiftHere(double startAmount)
    {
        const qint64 id = openShift(startAmount);
        // The opening writes the id to the store only. Without this refresh the pages would read
        // the old copy, which names no shift.
        prefs = *storedPrefs();
        return id;
    }

    // Presses "close shift"; the closing sheet, null when it does not open.
    QDialog* openClosingSheet()
    {
        // The button is used without a null check, so call this only once it is on the page.
        // Opening the sheet also sends the drawer pulse to the printer, which is why tests that
        // stop here still wait for one job.
        QTest::mouseClick(inPage<QPushButton>(QStringLiteral("closeShiftButton")), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return find<QDialog>(QStringLiteral("closeShiftDialog")) != nullptr; }))
            return nullptr;
        return find<QDialog>(QStringLiteral("closeShiftDialog"));
    }

    // The page shows its cash closing once the stored cash flows were read.
    bool settleLoad()
    {
        // Moves the clock by one interval, then gives the page up to 200 ms of real time, for 30
        // rounds or about 6 seconds in all. Only the progress indicator is looked at: the result
        // is also true if the page has not begun to load, or if the load failed. Callers therefore
        // check next for the view they expect.
        for (int i = 0; i < 30; ++i) {
            clock.advance(CashFlowStream::kInterval);
            if (QTest::qWaitFor([&] { return !visible("shiftProgress"); }, 200))
                return true;
        }
        return false;
    }

    // Sends key presses instead of calling setText, so validators and the textEdited signal act as
    // they do for a cashier. The old text is selected and removed first, which matters for a field
    // that starts at "0.00".
    void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // The money lines of the cash closing on screen, by key.
    QMap<QString, QString> closing() const
    {
        // A label that is not on the page gives an empty text under its key, so a comparison with
        // figures() fails on that entry instead of crashing.
        QMap<QString, QString> out;
        for (const char* key : {"startAmount", "cashSales", "deposits", "outflows", "expectedCash", "grossSales"}) {
            auto* value = inPage<QLabel>(QString::fromLatin1(key) + "Value");
            out.insert(QString::fromLatin1(key), value ? value->text() : QString());
        }
        return out;
    }

    // Lets the printer's jobs finish (each waits after sending).
    void letPrintersWork(int jobs)
    {
        // The count is the total since the test began, not the number still to come: after two
        // slips, waiting for two more means passing 4. If the total is already there it returns at
        // once. After 20 rounds, about 4 seconds, it gives up without a word, so the caller has to
        // compare the number of jobs itself.
        for (int i = 0; i < 20 && printer.jobs().size() < jobs; ++i) {
            clock.advance(PrintJobQueues::kRestAfterJob);
            if (QTest::qWaitFor([&] { return printer.jobs().size() >= jobs; }, 200))
                return;
        }
    }
};

// Only packs the texts under the keys that closing() uses; it computes nothing. The figures passed
// in must already satisfy expected = start + cash + deposits - outflows, while gross also counts
// card sales and leaves the cash flows out.
QMap<QString, QString> figures(const QString& start, const QString& cash, const QString& deposits,
                               const QString& outflows, const QString& expected, const QString& gross)
{
    return {{"startAmount", start}, {"cashSales", cash},         {"deposits", deposits},
            {"outflows", outflows}, {"expectedCash", expected}, {"grossSales", gross}};
}

} // namespace

class TestShiftScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One shift from opening to closing report. The steps build on each other: the amounts and the
    // number of printed jobs checked late in the test include what the earlier steps did.
    void aDayInTheLife()
    {
        Screens s;
        s.router->go(AppRoutes::shift);
        // No open shift: the form starts at "0.00".
        QTRY_VERIFY(s.visible("openShiftForm"));
        QVERIFY(!s.visible("shiftProgress"));
        auto* amount = s.inPage<QLineEdit>("openShiftAmount");
        QVERIFY(amount);
        QCOMPARE(amount->text(), QStringLiteral("0.00"));
        QVERIFY(s.visible("shiftPrintButton"));

        s.typeInto(amount, "500.00");
        QTest::mouseClick(s.inPage<QPushButton>("openShiftButton"), Qt::LeftButton);
        // The id in the store is the sign that the opening went through. It is read only now,
        // since the request runs on after the click.
        QTRY_VERIFY(s.storedCurrentShiftId() > 0);
        const qint64 id = s.storedCurrentShiftId();
        QCOMPARE(s.lastBody("POST", "/shifts").value("startAmount").toDouble(), 500.0);
        // The indicator must be seen before settleLoad is called; otherwise that could return at
        // once, on a page that has not started loading the new shift.
        QTRY_VERIFY(s.visible("shiftProgress"));
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("cashClosingView"));
        QCOMPARE(s.closing(), figures("$500.00", "$0.00", "$0.00", "$0.00", "$500.00", "$0.00"));

        // Two cash sales and a card sale; the page reads them when it is opened again.
        s.addClosedSale("Efectivo", "120.00");
        s.addClosedSale("Efectivo", "80.50");
        s.addClosedSale("Tarjeta", "250.00");
        s.router->go(AppRoutes::shift);
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("cashClosingView"));
        // Cash sales are 120.00 + 80.50 = 200.50, so the drawer should hold 500.00 + 200.50 =
        // 700.50. The card sale of 250.00 counts only in the gross figure, 450.50.
        QCOMPARE(s.closing(), figures("$500.00", "$200.50", "$0.00", "$0.00", "$700.50", "$450.50"));

        // A deposit and an outflow on the cash-flow page, each printed once.
        QTest::mouseClick(s.inPage<QPushButton>("manageCashFlowsButton"), Qt::LeftButton);
        QTRY_COMPARE(s.router->location(), AppRoutes::cashFlow);
        // Waits for the field before typing, since the page may still be busy with the flow
        // before. A failed check in a lambda leaves only the lambda, so the test goes on to the
        // next check outside it.
        const auto record = [&](const QString& amountText, const QString& comments, const char* button) {
            QTRY_VERIFY(s.inPage<QLineEdit>("cashFlowAmountField") && s.visible("cashFlowAmountField"));
            s.typeInto(s.inPage<QLineEdit>("cashFlowAmountField"), amountText);
            s.typeInto(s.inPage<QLineEdit>("cashFlowCommentsField"), comments);
            QTest::mouseClick(s.inPage<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
        };
        record("100", "Cambio", "depositButton");
        // Waits until the deposit is stored before the outflow is typed, so that the two do not
        // overlap on the same form.
        QTRY_COMPARE(s.storedCashFlows().size(), 1);
        record("30.25", "Hielo", "outflowButton");
        QTRY_COMPARE(s.storedCashFlows().size(), 2);
        s.letPrintersWork(2);
        QCOMPARE(s.printer.jobs().size(), 2);

        QTest::mouseClick(s.inPage<QToolButton>("backButton"), Qt::LeftButton);
        QTRY_COMPARE(s.router->location(), AppRoutes::shift);
        QTRY_VERIFY(s.visible("shiftProgress"));
        QVERIFY(s.settleLoad());
        // The drawer now should hold 500.00 + 200.50 + 100.00 - 30.25 = 770.25. Gross sales stay
        // at 450.50, because deposits and outflows are not sales.
        QCOMPARE(s.closing(), figures("$500.00", "$200.50", "$100.00", "$30.25", "$770.25", "$450.50"));

        // Close with the counted amounts: the drawer opens, the report prints.
        auto* sheet = s.openClosingSheet();
        QVERIFY(sheet);
        // The report is on by default. Nothing here touches the box, so the report printed at the
        // end comes from that default.
        QVERIFY(sheet->findChild<QCheckBox*>("printReportToggle")->isChecked());
        // Counted 25 cents below the expected 770.25, so the count cannot be mistaken for the
        // computed figure. The third field, Transferencia, is left alone and must still be sent as
        // 0.
        s.typeInto(sheet->findChild<QLineEdit*>("closingAmount0"), "770.00");
        s.typeInto(sheet->findChild<QLineEdit*>("closingAmount1"), "250");
        s.typeInto(sheet->findChild<QLineEdit*>("finalCashField"), "500");
        QTest::mouseClick(sheet->findChild<QPushButton*>("submitCloseShiftButton"), Qt::LeftButton);
        QTRY_VERIFY(s.visible("openShiftForm"));

        const QJsonObject body = s.lastBody("POST", QStringLiteral("/shifts/end/%1").arg(id));
        // These two are the sales the terminal added up, 200.50 in cash and 250.00 by card. The
        // cashier's counts travel apart from them, in "amounts", and the cash left in the drawer
        // goes in "endAmount".
        QCOMPARE(body.value("cashAmount").toDouble(), 200.5);
        QCOMPARE(body.value("cardAmount").toDouble(), 250.0);
        QCOMPARE(body.value("endAmount").toDouble(), 500.0);
        QCOMPARE(body.value("amounts").toArray(),
                 (QJsonArray{QJsonObject{{"amount", 770}, {"paymentMethod", "Efectivo"}},
                             QJsonObject{{"amount", 250}, {"paymentMethod", "Tarjeta"}},
                             QJsonObject{{"amount", 0}, {"paymentMethod", "Transferencia"}}}));
        QCOMPARE(s.storedCurrentShiftId(), 0);
        // The test does not touch this copy after construction, so the zero shows that the page
        // called reloadAppPrefs once the shift was closed.
        QCOMPARE(s.prefs.tpv.currentShiftId.value_or(0), 0);
        QVERIFY(!s.hasKey(StoreKeys::shift));

        // The drawer pulse and the closing report follow the two slips.
        s.letPrintersWork(4);
        QCOMPARE(s.printer.jobs().size(), 4);
        // Jobs are kept in order of arrival, so the last of the four is the report; the pulse and
        // the two slips come before it.
        const DecodedDocument report = DecodedDocument::decode(s.printer.jobs().last());
        QVERIFY2(report.error.isEmpty(), qPrintable(report.error));
        QVERIFY(report.lineStartingWith(QStringLiteral("Número de cierre de caja:")));
    }

    // If a failed read were taken for "no shift", the cashier would get the opening form and could
    // open a second shift over the one still running.
    void aFailedLoadOffersARetryNeverTheOpenForm()
    {
        Screens s;
        const qint64 id = s.openShiftHere(100);
        // Set after the shift was opened, because opening reads the shift over this same route.
        s.simulator().setFault("GET", "/shifts/{id}", SimFault::raw(500, "Servidor caído", "text/plain; charset=utf-8"));
        s.router->go(AppRoutes::shift);
        QTRY_VERIFY(s.visible("shiftRetryButton"));
        QCOMPARE(s.inPage<QLabel>("shiftLoadError")->text(), QStringLiteral("Servidor caído"));
        QVERIFY(!s.visible("openShiftForm"));
        QVERIFY(!s.visible("cashClosingView"));

        s.simulator().clearFaults();
        QTest::mouseClick(s.inPage<QPushButton>("shiftRetryButton"), Qt::LeftButton);
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("cashClosingView"));
        QCOMPARE(s.closing().value("startAmount"), QStringLiteral("$100.00"));
        // The one opening is the setup's own. The retry only reads, so neither the count nor the
        // current id may change.
        QCOMPARE(s.simulator().requestsTo("POST", "/shifts").size(), 1);
        QCOMPARE(s.storedCurrentShiftId(), id);
    }

    void closedShiftsAreListedAndShownWithoutTouchingTheCurrentOne()
    {
        Screens s;
        // Plain openShift is enough here: this shift is closed before any page looks, and
        // openShiftHere refreshes the preferences for the next one.
        const qint64 first = s.openShift(100);
        s.addClosedSale("Efectivo", "40.00");
        QVERIFY(runTask(s.repository->createCashFlow("Fondo", first, CashFlowType::deposit, 25)).isValue());
        // The count matches what the drawer should hold, 100 + 40 + 25 = 165. That is why the
        // difference checked further down is $0.00.
        QVERIFY(runTask(s.repository->closeShift({.employeeId = 3, .amounts = {{165, "Efectivo"}}, .shiftId = first}))
                    .isValue());
        const qint64 current = s.openShiftHere(300);
        s.router->go(AppRoutes::shift);
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("cashClosingView"));
        const std::optional<Shift> storedShift = s.storedShift();
        const QList<CashFlow> storedFlows = s.storedCashFlows();

        QTest::mouseClick(s.inPage<QToolButton>("shiftHistoryButton"), Qt::LeftButton);
        // The rows belong to a dialog and not to the page, so they are looked up in the whole
        // window.
        QTRY_VERIFY(s.find<QPushButton>(QStringLiteral("closedShiftRow%1").arg(first)));
        QVERIFY(!s.find<QPushButton>(QStringLiteral("closedShiftRow%1").arg(current)));
        QTest::mouseClick(s.find<QPushButton>(QStringLiteral("closedShiftRow%1").arg(first)), Qt::LeftButton);
        QTRY_COMPARE(s.router->location(), AppRoutes::shiftClosed);
        QTRY_VERIFY(s.visible("cashClosingView"));
        QCOMPARE(s.inPage<QLabel>("cashSalesValue")->text(), QStringLiteral("$40.00"));
        QCOMPARE(s.inPage<QLabel>("depositsValue")->text(), QStringLiteral("$25.00"));
        QCOMPARE(s.inPage<QLabel>("totalDifferenceValue")->text(), QStringLiteral("$0.00"));
        QVERIFY(s.inPage<QLabel>("closedByLabel"));
        // Checked for absence and not just for being hidden: the page of a closed shift has no way
        // to close it again.
        QVERIFY(!s.inPage<QPushButton>("closeShiftButton"));

        // Looking at it changed none of the current shift's keys.
        s.clock.advance(std::chrono::seconds(3));
        // Compared after the clock has moved, so that a periodic reading started by the closed
        // shift's page would have had its chance to overwrite these keys.
        QCOMPARE(s.storedShift(), storedShift);
        QCOMPARE(s.storedCashFlows(), storedFlows);
        QCOMPARE(s.storedCurrentShiftId(), current);

        // Back to the list, which comes back.
        QTest::mouseClick(s.inPage<QToolButton>("backButton"), Qt::LeftButton);
        QTRY_COMPARE(s.router->location(), AppRoutes::shift);
        QTRY_VERIFY(s.find<QDialog>("closedShiftsList") && s.find<QDialog>("closedShiftsList")->isVisible());
    }

    void withoutThePermissionTheMoneyLinesAreAbsent()
    {
        Screens s;
        s.openShiftHere(100);
        // Both changes come before the page is opened, so it is built for the restricted cashier
        // from the start.
        s.employee.viewCashClosing = false;
        s.printers.clear();
        s.router->go(AppRoutes::shift);
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("cashClosingView"));
        QVERIFY(s.inPage<QLabel>("startAmountValue"));
        // The labels must not exist at all. A hidden one would still carry the figures this
        // cashier may not see. The start amount is the line that remains.
        QVERIFY(!s.inPage<QLabel>("cashSalesValue"));
        QVERIFY(!s.inPage<QLabel>("expectedCashValue"));
        // No receipt printer: the history button only.
        QVERIFY(!s.visible("shiftPrintButton"));
        QVERIFY(s.visible("shiftHistoryButton"));
    }

    void withoutThePermissionThePinIsAskedFirst()
    {
        Screens s;
        s.openShiftHere(100);
        s.employee.viewCashClosing = false;
        s.router->go(AppRoutes::shift);
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("cashClosingView"));
        // The list and the report are both behind the PIN. The loop leaves the PIN page with no
        // result each time, which must count as a refusal.
        for (const char* button : {"shiftHistoryButton", "shiftPrintButton"}) {
            QTest::mouseClick(s.inPage<QToolButton>(QString::fromLatin1(button)), Qt::LeftButton);
            QTRY_COMPARE(s.router->location(), AppRoutes::pinCode);
            // Left without a PIN: neither the list nor a report.
            s.router->pop();
            QTRY_COMPARE(s.router->location(), AppRoutes::shift);
        }
        // No job is expected, so this runs through all its rounds, about 4 seconds. That gives a
        // report that should not have been sent the time to arrive before the next check.
        s.letPrintersWork(1);
        QVERIFY(s.printer.jobs().isEmpty());
        QVERIFY(!s.find<QDialog>("closedShiftsList"));

        // A PIN that grants it lets the list open.
        QTest::mouseClick(s.inPage<QToolButton>("shiftHistoryButton"), Qt::LeftButton);
        QTRY_COMPARE(s.router->location(), AppRoutes::pinCode);
        // Returning true is how the PIN page tells its caller that the permission was granted; the
        // test takes its place and types no PIN.
        s.router->pop(true);
        QTRY_VERIFY(s.find<QDialog>("closedShiftsList"));
    }

    // Follows one cash flow from creation to cancellation, with a refused one in between. The
    // printer's total is checked along the way, so a slip printed for the refusal would show up in
    // the last count.
    void theCashFlowPageRecordsPrintsAndCancels()
    {
        Screens s;
        const qint64 id = s.openShiftHere(100);
        s.router->go(AppRoutes::cashFlow);
        QTRY_VERIFY(s.inPage<QLineEdit>("cashFlowAmountField"));
        auto* deposit = s.inPage<QPushButton>("depositButton");
        s.typeInto(s.inPage<QLineEdit>("cashFlowAmountField"), "50");
        // An amount alone is not enough: the buttons come to life only when there is a comment as
        // well.
        QVERIFY(!deposit->isEnabled());
        s.typeInto(s.inPage<QLineEdit>("cashFlowCommentsField"), "Cambio");
        QVERIFY(deposit->isEnabled());
        QTest::mouseClick(deposit, Qt::LeftButton);
        QTRY_COMPARE(s.storedCashFlows().size(), 1);
        const CashFlow created = s.storedCashFlows().first();
        QCOMPARE(created.shiftId, id);
        // Empty fields are the sign of success; the refusal below is told apart from it by leaving
        // the texts where they were.
        QTRY_COMPARE(s.inPage<QLineEdit>("cashFlowAmountField")->text(), QString());
        // The list is fed by the cash-flow stream, which reads again after an interval of the
        // manual clock. Without this step the new tile would not appear, however long the test
        // waited.
        s.clock.advance(CashFlowStream::kInterval);
        QTRY_VERIFY(s.inPage<QWidget>(QStringLiteral("cashFlowTile%1").arg(created.id)));
        s.letPrintersWork(1);
        QCOMPARE(s.printer.jobs().size(), 1);

        // A refusal keeps the texts, says why and prints nothing.
        s.simulator().setFault("POST", "/cashFlows", SimFault::raw(400, "Turno cerrado", "text/plain; charset=utf-8"));
        s.typeInto(s.inPage<QLineEdit>("cashFlowAmountField"), "20");
        s.typeInto(s.inPage<QLineEdit>("cashFlowCommentsField"), "Hielo");
        QTest::mouseClick(s.inPage<QPushButton>("outflowButton"), Qt::LeftButton);
        // value() gives an empty text for an index outside the list, so the check can poll before
        // any message has come, when the index is -1.
        QTRY_COMPARE(s.snacks.value(s.snacks.size() - 1), QStringLiteral("Turno cerrado"));
        QTRY_COMPARE(s.inPage<QLineEdit>("cashFlowAmountField")->text(), QStringLiteral("20"));
        QCOMPARE(s.inPage<QLineEdit>("cashFlowCommentsField")->text(), QStringLiteral("Hielo"));
        s.simulator().clearFaults();

        // Slid open, "Eliminar" asks first; "Cancelar" deletes nothing.
        auto* tile = s.inPage<QWidget>(QStringLiteral("cashFlowTile%1").arg(created.id));
        // A drag of 110 pixels to the left, from 10 to 120 pixels off the right edge. It is what
        // uncovers the delete button of a tile.
        const auto slide = [&](QWidget* t) {
            QTest::mousePress(t, Qt::LeftButton, {}, QPoint(t->width() - 10, t->height() / 2));
            QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(t->width() - 120, t->height() / 2));
        };
        const QString eliminar = QStringLiteral("deleteCashFlow%1").arg(created.id);
        slide(tile);
        QTRY_VERIFY(s.visible(eliminar));
        {
            // Answers the confirmation for as long as the block lasts. The next block can then
            // give the opposite answer to the same question.
            ScopedDialogAnswer answer(DialogAnswer::dismiss);
            QTest::mouseClick(s.inPage<QPushButton>(eliminar), Qt::LeftButton);
            // Dismissing the question also slides the tile shut, so it has to be slid open again
            // before the second try.
            QTRY_VERIFY(!s.visible(eliminar));
        }
        QVERIFY(s.simulator().requestsTo("DELETE", QStringLiteral("/cashFlows/%1").arg(created.id)).isEmpty());

        slide(tile);
        QTRY_VERIFY(s.visible(eliminar));
        {
            ScopedDialogAnswer answer(DialogAnswer::accept);
            QTest::mouseClick(s.inPage<QPushButton>(eliminar), Qt::LeftButton);
            // A cancelled cash flow is marked as disabled and kept, not removed, so the list still
            // has a first entry to look at.
            QTRY_VERIFY(s.storedCashFlows().first().disabled);
        }
        // Still listed, struck through, no longer slidable; printed once.
        s.clock.advance(CashFlowStream::kInterval);
        QTRY_VERIFY(s.inPage<QLabel>("cashFlowType") && s.inPage<QLabel>("cashFlowType")->font().strikeOut());
        QVERIFY(!s.inPage<QPushButton>(eliminar));
        s.letPrintersWork(2);
        // One slip for the deposit and one for its cancellation. The clock then moves on to show
        // that later readings of the same cancelled flow print nothing more.
        QCOMPARE(s.printer.jobs().size(), 2);
        s.clock.advance(std::chrono::seconds(3));
        QCOMPARE(s.printer.jobs().size(), 2);
    }

    // Closing a shift and opening the next on the same visit: the form shows
    // what the open sends, whatever was typed for the shift before.
    void theOpenFormShowsWhatItSends()
    {
        // The 500.00 typed for the first shift is the value that could linger. The second shift is
        // opened without typing, so both the form and the request have to say zero.
        Screens s;
        s.router->go(AppRoutes::shift);
        QTRY_VERIFY(s.visible("openShiftForm"));
        s.typeInto(s.inPage<QLineEdit>("openShiftAmount"), "500.00");
        QTest::mouseClick(s.inPage<QPushButton>("openShiftButton"), Qt::LeftButton);
        QTRY_VERIFY(s.storedCurrentShiftId() > 0);
        QTRY_VERIFY(s.visible("shiftProgress"));
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("closeShiftButton"));
        QDialog* sheet = s.openClosingSheet();
        QVERIFY(sheet);
        // Submitted with no counts typed: empty fields do not hold back the close.
        QTest::mouseClick(sheet->findChild<QPushButton*>("submitCloseShiftButton"), Qt::LeftButton);
        QTRY_VERIFY(s.visible("openShiftForm"));

        auto* amount = s.inPage<QLineEdit>("openShiftAmount");
        QCOMPARE(amount->text(), QStringLiteral("0.00"));
        QTest::mouseClick(s.inPage<QPushButton>("openShiftButton"), Qt::LeftButton);
        // The second opening is awaited by its request, since the body read next is that of the
        // latest one.
        QTRY_COMPARE(s.simulator().requestsTo("POST", "/shifts").size(), 2);
        QCOMPARE(s.lastBody("POST", "/shifts").value("startAmount").toDouble(), 0.0);
        // The drawer pulse and the report end before the next test.
        s.letPrintersWork(2);
    }

    // A shift that fails to open says why on the page, and the form stays
    // with its amount; an open whose answer was lost is found out first.
    void aFailedOpenSaysWhy_data()
    {
        // The first column picks the fault. In the refused rows "shown" is both the text the
        // simulator sends and the text the page must show; in the other two the server says
        // nothing, and the program's own wording is expected.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("answer lost, back office unreadable") << "lost" << kUnknownOutcomeText;
        QTest::newRow("refused, a body that is not JSON") << "refused" << "La caja ya tiene un turno abierto";
        QTest::newRow("refused, a JSON body") << "refused as JSON" << "Monto inválido";
        QTest::newRow("back office down") << "down" << kConnectionErrorText;
    }

    void aFailedOpenSaysWhy()
    {
        QFETCH(QString, failure);
        QFETCH(QString, shown);
        Screens s;
        s.router->go(AppRoutes::shift);
        QTRY_VERIFY(s.visible("openShiftForm"));
        s.typeInto(s.inPage<QLineEdit>("openShiftAmount"), "250");
        if (failure == "lost") {
            // Keeps a request that gets no answer from holding up the test beyond 300 ms.
            s.sim.api()->setTimeout(std::chrono::milliseconds(300));
            s.simulator().setFault("POST", "/shifts", SimFault::closed());
            // Read once before the opening is sent, then unreadable.
            s.simulator().setFault("GET", "/shifts/tpv/{tpvId}", SimFault::closed().after(1));
        } else if (failure == "refused") {
            s.simulator().setFault("POST", "/shifts", SimFault::raw(422, shown.toUtf8(), "text/plain; charset=utf-8"));
        } else if (failure == "refused as JSON") {
            s.simulator().setFault("POST", "/shifts", SimFault::answer(422, {{"error", shown}}));
        } else {
            // Nothing listens any more, so the request does not arrive at all. The fault routes
            // above, in contrast, do receive it and then refuse it or drop it.
            s.simulator().stop();
        }
        QTest::mouseClick(s.inPage<QPushButton>("openShiftButton"), Qt::LeftButton);
        QTRY_COMPARE(s.snacks.value(s.snacks.size() - 1), shown);
        QVERIFY(s.visible("openShiftForm"));
        QVERIFY(s.visible("openShiftButton"));
        QCOMPARE(s.inPage<QLineEdit>("openShiftAmount")->text(), QStringLiteral("250"));
        // A request that reached the back office was sent exactly once. Sending it again after a
        // lost answer could open a second shift. With the server stopped there is nothing to
        // record, hence 0.
        QCOMPARE(s.simulator().requestsTo("POST", "/shifts").size(), failure == "down" ? 0 : 1);
    }

    // While a shift opens its form holds still: one shift, with the amount shown.
    void actingWhileTheShiftOpens_data()
    {
        QTest::addColumn<QString>("act");
        QTest::newRow("type") << "type";
        QTest::newRow("press again") << "press again";
    }

    void actingWhileTheShiftOpens()
    {
        QFETCH(QString, act);
        Screens s;
        s.router->go(AppRoutes::shift);
        QTRY_VERIFY(s.visible("openShiftForm"));
        auto* amount = s.inPage<QLineEdit>("openShiftAmount");
        s.typeInto(amount, "250");
        // The simulator takes the request but keeps back its answer, which freezes the page in its
        // sending state for as long as the test needs.
        s.simulator().holdAnswers("POST", "/shifts");
        QTest::mouseClick(s.inPage<QPushButton>("openShiftButton"), Qt::LeftButton);
        // Makes sure that the request has arrived before the test acts; earlier, the form might
        // not yet be in the state under test.
        QTRY_COMPARE(s.simulator().heldCount(), 1);
        QVERIFY(s.visible("openShiftProgress"));
        if (act == "type") {
            QVERIFY(!amount->isEnabled());
            // The keys go to the disabled field on purpose of the check: the text must stay 250,
            // the amount already on its way.
            QTest::keyClicks(amount, "9");
            QCOMPARE(amount->text(), QStringLiteral("250"));
        } else {
            QVERIFY(!s.visible("openShiftButton"));
            QTest::mouseClick(s.inPage<QPushButton>("openShiftButton"), Qt::LeftButton);
        }
        s.simulator().releaseHeld();
        QTRY_VERIFY(s.storedCurrentShiftId() > 0);
        // Counted after the answer was released and the id stored, so a second press that had got
        // through would show here.
        QCOMPARE(s.simulator().requestsTo("POST", "/shifts").size(), 1);
        QCOMPARE(s.lastBody("POST", "/shifts").value("startAmount").toDouble(), 250.0);
    }

    // While the shift closes the sheet holds still and stays; a refusal says
    // why, in the back office's words.
    void actingWhileTheShiftCloses_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<bool>("refused");
        // Two outcomes by four actions give eight rows, named for example "type, refused". What
        // the cashier does meanwhile must not depend on how the close ends.
        for (const bool refused : {false, true}) {
            const QString outcome = refused ? QStringLiteral(", refused") : QStringLiteral(", closed");
            for (const QString act : {"type", "toggle the report", "back", "press again"})
                QTest::newRow(qPrintable(act + outcome)) << act << refused;
        }
    }

    void actingWhileTheShiftCloses()
    {
        QFETCH(QString, act);
        QFETCH(bool, refused);
        Screens s;
        const qint64 id = s.openShiftHere(100);
        s.router->go(AppRoutes::shift);
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("closeShiftButton"));
        auto* sheet = s.openClosingSheet();
        QVERIFY(sheet);
        auto* cash = sheet->findChild<QLineEdit*>("closingAmount0");
        s.typeInto(cash, "100");
        const QString path = QStringLiteral("/shifts/end/%1").arg(id);
        // Holds the answer to the close, so the sheet stays in its sending state while the test
        // acts on it.
        s.simulator().holdAnswers("POST", path);
        auto* submit = sheet->findChild<QPushButton*>("submitCloseShiftButton");
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE(s.simulator().heldCount(), 1);
        QVERIFY(sheet->findChild<QWidget*>("closeShiftProgress")->isVisible());

        if (act == "type") {
            QVERIFY(!cash->isEnabled());
            QTest::keyClicks(cash, "5");
            QCOMPARE(cash->text(), QStringLiteral("100"));
        } else if (act == "toggle the report") {
            // The box starts checked, so a click that got through would leave it unchecked.
            auto* toggle = sheet->findChild<QCheckBox*>("printReportToggle");
            QTest::mouseClick(toggle, Qt::LeftButton);
            QVERIFY(toggle->isChecked());
        } else if (act == "back") {
            // Two ways out are tried, the sheet's own back button and Escape. The check below the
            // branches then finds the sheet still there.
            QTest::mouseClick(sheet->findChild<QToolButton*>("closeShiftBackButton"), Qt::LeftButton);
            QTest::keyClick(sheet, Qt::Key_Escape);
        } else {
            QVERIFY(!submit->isVisible() && !submit->isEnabled());
        }
        QVERIFY(s.find<QDialog>("closeShiftDialog"));

        // The fault is set while the request is held and takes effect on release, so up to this
        // point both outcomes have run through the same steps.
        if (refused)
            s.simulator().setFault("POST", path, SimFault::raw(400, "El turno tiene tickets abiertos", "text/plain; charset=utf-8"));
        s.simulator().releaseHeld();
        if (refused) {
            auto* refusal = sheet->findChild<QLabel*>("closeShiftRefusal");
            QTRY_VERIFY(refusal->isVisible());
            QCOMPARE(refusal->text(), QStringLiteral("El turno tiene tickets abiertos"));
            // After a refusal the sheet is usable again, with its fields enabled, so the cashier
            // can correct the count and try once more.
            QVERIFY(submit->isVisible() && submit->isEnabled());
            QVERIFY(cash->isEnabled());
            QCOMPARE(s.storedCurrentShiftId(), id);
            // A change of the count leaves the old refusal behind.
            s.typeInto(cash, "90");
            QVERIFY(!refusal->isVisible());
        } else {
            QTRY_VERIFY(s.visible("openShiftForm"));
            QCOMPARE(s.storedCurrentShiftId(), 0);
            // The body carries 100, the amount on the sheet when it was submitted, and not 1005,
            // which the extra key would have made.
            QCOMPARE(s.lastBody("POST", path).value("amounts").toArray().first().toObject().value("amount").toDouble(),
                     100.0);
        }
        // One request in all eight rows. In the "press again" rows this shows that the button,
        // hidden and disabled, left no way to send a second close.
        QCOMPARE(s.simulator().requestsTo("POST", path).size(), 1);
        // The drawer pulse (and the report) end before the next test.
        s.letPrintersWork(refused ? 1 : 2);
    }

    // A close that failed, then one that went through: the sheet said why
    // beside its action, and nothing of that failure is left afterwards.
    void aFailedCloseLeavesNothingOnceClosed_data()
    {
        // As in the opening test, "shown" serves as the server's text in the refused rows, while
        // the row without a connection expects the program's own wording.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("connection refused") << "down" << kConnectionErrorText;
        QTest::newRow("refused, a JSON body") << "refused as JSON" << "Error interno";
        QTest::newRow("refused, a body that is not JSON") << "refused" << "El turno tiene tickets abiertos";
    }

    void aFailedCloseLeavesNothingOnceClosed()
    {
        QFETCH(QString, failure);
        QFETCH(QString, shown);
        Screens s;
        // A short window: the sheet's list of amounts scrolls.
        s.window.resize(1024, 420);
        const qint64 id = s.openShiftHere(100);
        s.router->go(AppRoutes::shift);
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("closeShiftButton"));
        auto* sheet = s.openClosingSheet();
        QVERIFY(sheet);
        const QString path = QStringLiteral("/shifts/end/%1").arg(id);
        // Each way of failing comes before the first press. Stopping the server is safe to do only
        // now, with the shift loaded and the sheet open, as both needed it.
        if (failure == "down")
            s.simulator().stop();
        else if (failure == "refused as JSON")
            s.simulator().setFault("POST", path, SimFault::answer(500, {{"error", shown}}));
        else
            s.simulator().setFault("POST", path, SimFault::raw(400, shown.toUtf8(), "text/plain; charset=utf-8"));
        auto* submit = sheet->findChild<QPushButton*>("submitCloseShiftButton");
        QTest::mouseClick(submit, Qt::LeftButton);

        auto* refusal = sheet->findChild<QLabel*>("closeShiftRefusal");
        QTRY_VERIFY(refusal->isVisible());
        QCOMPARE(refusal->text(), shown);
        // In sight as it appears, without scrolling.
        const QRect inSheet(refusal->mapTo(sheet, QPoint(0, 0)), refusal->size());
        // The label's rectangle is moved into the sheet's coordinates and must lie inside it. This
        // alone would not notice a label cut off by a scroll area in between.
        QVERIFY(sheet->rect().contains(inSheet));
        // The visible region is what parents and scroll areas leave of the widget. If it equals
        // the full rectangle, no part of the refusal is cut off.
        QCOMPARE(refusal->visibleRegion().boundingRect(), refusal->rect());
        QCOMPARE(s.storedCurrentShiftId(), id);

        // The messages shown so far are set aside, so that the search after the close covers only
        // the new ones.
        const int snacksBefore = int(s.snacks.size());
        // Started again on the port it had, because the terminal goes on calling the same address.
        if (failure == "down")
            QVERIFY(s.simulator().start(s.simulator().port()) != 0);
        s.simulator().clearFaults();
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_VERIFY(s.visible("openShiftForm"));
        QCOMPARE(s.storedCurrentShiftId(), 0);
        // Without a connection the first try was not received, so only the second is counted. In
        // the refused rows the simulator recorded both.
        QCOMPARE(s.simulator().requestsTo("POST", path).size(), failure == "down" ? 1 : 2);
        // No message of the failure after the close.
        for (const QString& snack : s.snacks.mid(snacksBefore))
            QVERIFY2(snack != shown, qPrintable(snack));
        QVERIFY(!s.find<QDialog>("closeShiftDialog"));
        s.letPrintersWork(2);
    }

    // A terminal that stores no current shift while the back office holds
    // one open (an opening whose answer was lost elsewhere) shows that shift,
    // never a form that would open a second one.
    void theShiftTheBackOfficeHoldsOpenIsShown()
    {
        Screens s;
        // The fixture's own opening is used, and then storePrefs writes the preferences back
        // without a shift id. The back office holds a shift that this terminal does not know of.
        const qint64 id = s.openShift(120);
        QVERIFY(id > 0);
        // Forgotten here, as when the opening's answer was lost.
        s.storePrefs();
        s.prefs = *s.storedPrefs();
        QCOMPARE(s.prefs.tpv.currentShiftId.value_or(0), 0);

        s.router->go(AppRoutes::shift);
        // Nothing but opening the page happens in between, so the page itself has asked the back
        // office and stored the id it found.
        QTRY_COMPARE(s.storedCurrentShiftId(), id);
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("closeShiftButton"));
        QVERIFY(!s.visible("openShiftForm"));
        QCOMPARE(s.prefs.tpv.currentShiftId.value_or(0), id);
        QCOMPARE(s.closing().value("startAmount"), QStringLiteral("$120.00"));
        // The only opening is the one made by the setup; finding the shift must not create
        // another.
        QCOMPARE(s.simulator().requestsTo("POST", "/shifts").size(), 1);
    }

    // A closed shift that could not be read has no report to print.
    void aClosedShiftThatFailedToLoadOffersNoPrint()
    {
        Screens s;
        const qint64 first = s.openShift(100);
        QVERIFY(runTask(s.repository->closeShift({.employeeId = 3, .amounts = {{100, "Efectivo"}}, .shiftId = first}))
                    .isValue());
        // Read before the fault is set, since the page needs a shift to be opened with. The page
        // reads it again itself, and that is the read that fails.
        const Shift closed = runTask(s.repository->getClosedShift(first)).value();
        s.simulator().setFault("GET", "/shifts/{id}", SimFault::raw(500, "Servidor caído", "text/plain; charset=utf-8"));
        s.router->go(AppRoutes::shiftClosed, QVariant::fromValue(closed));
        QTRY_VERIFY(s.visible("closedShiftRetryButton"));
        // The shift passed to the route is known, but the print button still waits for the page's
        // own read to succeed.
        QVERIFY(!s.visible("closedShiftPrintButton"));

        s.simulator().clearFaults();
        QTest::mouseClick(s.inPage<QPushButton>("closedShiftRetryButton"), Qt::LeftButton);
        QTRY_VERIFY(s.visible("cashClosingView"));
        QVERIFY(s.visible("closedShiftPrintButton"));
    }

    // Two cancellations that overlap: each tile shows its own progress, the
    // page stays until both end, and each prints its own slip.
    void overlappingCancellationsEachPrintTheirSlip()
    {
        Screens s;
        const qint64 id = s.openShiftHere(100);
        // Both flows are created through the repository, which bypasses the page and prints no
        // slip. The two jobs counted later are therefore the cancellations alone.
        const CashFlow first = runTask(s.repository->createCashFlow("Fondo", id, CashFlowType::deposit, 25)).value();
        const CashFlow second = runTask(s.repository->createCashFlow("Hielo", id, CashFlowType::outflow, 10)).value();
        s.router->go(AppRoutes::cashFlow);
        s.clock.advance(CashFlowStream::kInterval);
        QTRY_VERIFY(s.inPage<QWidget>(QStringLiteral("cashFlowTile%1").arg(second.id)));
        s.simulator().holdAnswers("DELETE", "/cashFlows/{id}");
        // Stays in force to the end of the test, so both confirmations are accepted, though they
        // come at different moments.
        ScopedDialogAnswer answer(DialogAnswer::accept);
        const auto cancel = [&](const CashFlow& flow) {
            auto* tile = s.inPage<QWidget>(QStringLiteral("cashFlowTile%1").arg(flow.id));
            QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(tile->width() - 10, tile->height() / 2));
            QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(tile->width() - 120, tile->height() / 2));
            const QString eliminar = QStringLiteral("deleteCashFlow%1").arg(flow.id);
            QTRY_VERIFY(s.visible(eliminar));
            QTest::mouseClick(s.inPage<QPushButton>(eliminar), Qt::LeftButton);
        };
        cancel(first);
        // The first deletion must be waiting at the server before the second starts; otherwise
        // they might run one after the other and not overlap.
        QTRY_COMPARE(s.simulator().heldCount(), 1);
        cancel(second);
        QTRY_COMPARE(s.simulator().heldCount(), 2);
        for (const CashFlow& flow : {first, second}) {
            auto* tile = s.inPage<QWidget>(QStringLiteral("cashFlowTile%1").arg(flow.id));
            // Looked up inside each tile, so progress shown on one tile cannot pass for the
            // other's.
            QTRY_VERIFY(tile && tile->findChild<QWidget*>("cashFlowDeleting"));
            QVERIFY(tile->findChild<QWidget*>("cashFlowDeleting")->isVisible());
        }
        auto* back = s.inPage<QToolButton>("backButton");
        // Leaving is blocked while a cancellation is on its way, since the slip is still to be
        // printed when the answer comes.
        QVERIFY(!back->isEnabled());

        s.simulator().releaseHeld();
        s.letPrintersWork(2);
        QCOMPARE(s.printer.jobs().size(), 2);
        QTRY_VERIFY(s.storedCashFlows().at(0).disabled && s.storedCashFlows().at(1).disabled);
        QTRY_VERIFY(back->isEnabled());
        QCOMPARE(s.simulator().requestsTo("DELETE", QStringLiteral("/cashFlows/%1").arg(first.id)).size(), 1);
        QCOMPARE(s.simulator().requestsTo("DELETE", QStringLiteral("/cashFlows/%1").arg(second.id)).size(), 1);
        QStringList slips;
        for (const QByteArray& job : s.printer.jobs())
            slips << DecodedDocument::decode(job).lineWords().join(QLatin1Char('\n'));
        // Exactly one of the two slips may name "Fondo", whichever was printed first. The same
        // slip twice would give equal answers on both sides and fail.
        QVERIFY(slips.at(0).contains(QStringLiteral("Fondo")) != slips.at(1).contains(QStringLiteral("Fondo")));
    }

    // Sales charged but not closed by the back office are named before the
    // shift closes without them; the cashier may still go on.
    void unclosedSalesAreNamedBeforeTheShiftCloses()
    {
        Screens s;
        UnclosedSale sale;
        sale.key = QStringLiteral("sale-1");
        sale.name = QStringLiteral("Ticket - 09:05 PM");
        sale.total = 150;
        // Saved before the register is built over the same store, so that the register finds the
        // sale there.
        runTask(s.store->saveLocal(StoreKeys::unclosedSales, storedList<UnclosedSaleModel>({sale})));
        UnclosedSalesRegister unclosed(s.store);
        // Has to come before the page is opened, as the hooks copy this pointer when they are
        // built.
        s.unclosed = &unclosed;
        s.openShiftHere(100);
        s.router->go(AppRoutes::shift);
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("closeShiftButton"));

        // Pressed directly and not through openClosingSheet, which waits for the sheet; here the
        // question about the unclosed sales comes first.
        QTest::mouseClick(s.inPage<QPushButton>(QStringLiteral("closeShiftButton")), Qt::LeftButton);
        QTRY_VERIFY(s.find<QLabel>(QStringLiteral("confirmDialogMessage")));
        const QString message = s.find<QLabel>(QStringLiteral("confirmDialogMessage"))->text();
        QVERIFY(message.contains(QStringLiteral("Ticket - 09:05 PM ($150.00)")));
        // "Cerrar" only closes the dialog: the question is not put as closing.
        QCOMPARE(s.find<QLabel>(QStringLiteral("confirmDialogTitle"))->text(), QStringLiteral("Hay ventas sin cerrar"));
        QVERIFY(message.endsWith(QStringLiteral("¿Continuar con el cierre del turno?")));
        QVERIFY(!message.contains(QStringLiteral("¿Cerrar")));
        QVERIFY(!s.find<QDialog>(QStringLiteral("closeShiftDialog")));
        QTest::mouseClick(s.find<QPushButton>(QStringLiteral("confirmDialogClose")), Qt::LeftButton);
        QTRY_VERIFY(!s.find<QLabel>(QStringLiteral("confirmDialogMessage")));
        // Turning the question down leaves the cashier on the shift page. The second round presses
        // the same button again and accepts, and only then does the sheet open.
        QVERIFY(!s.find<QDialog>(QStringLiteral("closeShiftDialog")));

        QTest::mouseClick(s.inPage<QPushButton>(QStringLiteral("closeShiftButton")), Qt::LeftButton);
        QTRY_VERIFY(s.find<QPushButton>(QStringLiteral("confirmDialogAccept")));
        QTest::mouseClick(s.find<QPushButton>(QStringLiteral("confirmDialogAccept")), Qt::LeftButton);
        QTRY_VERIFY(s.find<QDialog>(QStringLiteral("closeShiftDialog")));
        QTest::mouseClick(s.find<QDialog>(QStringLiteral("closeShiftDialog"))->findChild<QToolButton*>("closeShiftBackButton"),
                          Qt::LeftButton);
        QTRY_VERIFY(!s.find<QDialog>(QStringLiteral("closeShiftDialog")));
        // The drawer pulse ends before the next test.
        s.letPrintersWork(1);
    }

    // Enter walks the sheet's amounts, the last one included, and never
    // closes the shift: that takes a tap on its button.
    void enterMovesOnAndNeverCloses()
    {
        Screens s;
        const qint64 id = s.openShiftHere(100);
        s.router->go(AppRoutes::shift);
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("closeShiftButton"));
        auto* sheet = s.openClosingSheet();
        QVERIFY(sheet);
        // A widget has the focus only in the active window, so the focus checks below would fail
        // on a sheet that is merely visible.
        QApplication::setActiveWindow(sheet);
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        const QStringList fields{"closingAmount0", "closingAmount1", "closingAmount2", "finalCashField"};
        auto* cash = sheet->findChild<QLineEdit*>(fields.first());
        cash->setFocus(Qt::MouseFocusReason);
        s.typeInto(cash, "885");
        // The controller is read directly so that a submission shows as soon as it starts, before
        // any request has reached the simulator.
        const CloseShiftController* closing = static_cast<CloseShiftDialog*>(sheet)->controller();
        // Each round checks that the focus has arrived, presses Enter and makes sure that no
        // submission began. The next round's focus check proves the move; after the last field
        // there is none to move to, and it keeps the focus.
        for (qsizetype i = 0; i < fields.size(); ++i) {
            auto* field = sheet->findChild<QLineEdit*>(fields[i]);
            QVERIFY2(field->hasFocus(), qPrintable(fields[i]));
            QTest::keyClick(field, Qt::Key_Return);
            const SendFormStatus status = closing->state().status;
            QVERIFY2(status != SendFormStatus::submitting && status != SendFormStatus::success, qPrintable(fields[i]));
        }
        QVERIFY(sheet->findChild<QLineEdit*>(fields.last())->hasFocus());
        QVERIFY(s.simulator().requestsTo("POST", QStringLiteral("/shifts/end/%1").arg(id)).isEmpty());
        QVERIFY(sheet->isVisible());
        QTest::mouseClick(sheet->findChild<QToolButton*>("closeShiftBackButton"), Qt::LeftButton);
        QTRY_VERIFY(!s.find<QDialog>("closeShiftDialog"));
        QCOMPARE(s.storedCurrentShiftId(), id);
        // The drawer pulse ends before the next test.
        s.letPrintersWork(1);
    }

    // A text that is not a plain amount must be stopped at the sheet. The field shows the error,
    // and pressing the button sends nothing.
    void aRefusedCountIsNotSent()
    {
        Screens s;
        const qint64 id = s.openShiftHere(100);
        s.router->go(AppRoutes::shift);
        QVERIFY(s.settleLoad());
        QTRY_VERIFY(s.visible("closeShiftButton"));
        auto* sheet = s.openClosingSheet();
        QVERIFY(sheet);
        // Common number parsers read this as 1000, so the check also shows that exponent notation
        // is turned down.
        s.typeInto(sheet->findChild<QLineEdit*>("closingAmount0"), "1e3");
        QTRY_COMPARE(sheet->findChild<QLabel*>("closingAmount0Error")->text(),
                     QStringLiteral("Solo puedes ingresar números"));
        QTest::mouseClick(sheet->findChild<QPushButton*>("submitCloseShiftButton"), Qt::LeftButton);
        QVERIFY(s.simulator().requestsTo("POST", QStringLiteral("/shifts/end/%1").arg(id)).isEmpty());
        // Leaving by the back control closes nothing.
        QTest::mouseClick(sheet->findChild<QToolButton*>("closeShiftBackButton"), Qt::LeftButton);
        QTRY_VERIFY(!s.find<QDialog>("closeShiftDialog"));
        QVERIFY(s.visible("cashClosingView"));
        QCOMPARE(s.storedCurrentShiftId(), id);
    }

};

// These tests create widgets and so need a full QApplication, which this macro sets up.
QTEST_MAIN(TestShiftScreens)
#include "test_shift_screens.moc"
