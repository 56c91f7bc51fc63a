/*
 * Drives the whole terminal through a working day by clicking its real widgets, with a simulated
 * back office behind it. TerminalDay builds the two and offers the steps the tests share: sign in,
 * open a shift, tap articles, save, use the order menu. Each test makes its own TerminalDay, calls
 * start on the app and then arriveAtTheSaleScreen before touching the order, because the sale page
 * does not exist earlier. Results are checked from both sides: what the widgets and controllers
 * show, and which requests and rows reached the simulator. Steps that depend on a reply wait for
 * it with the QTRY macros.
 */
#include "features/sales/presentation/catalogue/products_grid_view.h"
#include "features/sales/presentation/open_shift/open_shift_dialog.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/sales/presentation/screen/app_drawer.h"
#include "features/sales/presentation/screen/order_menu_button.h"
#include "features/sales/presentation/screen/order_outcome_listener.h"
#include "features/sales/presentation/screen/sale_page.h"
#include "features/sales/presentation/screen/save_ticket_dialog.h"
#include "features/sales/presentation/screen/sent_order_line_tile.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/session/pin/presentation/pin_code_page.h"
#include "features/session/pin/presentation/pin_code_view.h"
#include "model/enums/pop_up_menu_option.h"
#include "support/combo_choice.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"
#include "support/session_harness.h"
#include "support/screen_lookup.h"
#include "ui/messages/toast_host.h"
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/widgets/dialog_answer_seam.h"

#include <QAction>
#include <QCoreApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// arriveAtTheSaleScreen types these into the sign-in form and the keypad, so the seed has to hold
// an account that matches them.
const QString kEmail = QStringLiteral("demo@cazuela.mx");
const QString kPassword = QStringLiteral("demo1234");
const QString kAdminPin = QStringLiteral("1234"); // Ana López, every permission

// The terminal as start-up builds it, over the demo back office: signed in,
// "Caja principal" chosen, its data downloaded and the PIN entered.
class TerminalDay {
public:
    // The app gets its simulator and data folder here, but the seed is loaded in the body. That is
    // early enough because the app is started later, by the test.
    TerminalDay() : app(bed.sim, bed.home.filePath(QStringLiteral("localData")))
    {
        // No printers or kitchen screens: what reaches them is tested on its
        // own, and here an unreachable one would bring up the failed-print page.
        std::optional<QJsonObject> seed = BackOfficeSimulator::readSeed(BackOfficeSimulator::defaultSeedPath());
        if (!seed)
            return;
        // insert replaces the value of a key that is already there, so the seed's own lists give
        // way to empty ones while the rest of it stays.
        seed->insert(QStringLiteral("printers"), QJsonArray());
        seed->insert(QStringLiteral("screenDevices"), QJsonArray());
        bed.sim.simulator().loadSeed(*seed);
    }

    // The demo back office as it ships.
    struct {
        SimulatorFixture sim;
        TempHome home;
    } bed;
    // Declared after bed on purpose: members are built in order and destroyed in reverse, so the
    // simulator and the folder exist before the app takes them and outlive it.
    SessionHarness app;

    // Tests also rely on a null result, as proof that something has gone from the screen, such as
    // a dialog after it was closed.
    template <typename T = QWidget>
    T* visible(const QString& name)
    {
        return visibleChild<T>(app.window(), name);
    }

    // Looked up at each call and null until the page exists. order() dereferences it unchecked, so
    // it may be used only once arriveAtTheSaleScreen has finished.
    SalePage* salePage() { return app.window().findChild<SalePage*>(); }
    CurrentOrderController& order() { return salePage()->order(); }
    QList<SimRequest> requestsTo(const QString& method, const QString& path)
    {
        return bed.sim.simulator().requestsTo(method, path);
    }
    QString toast() { return toastText(*static_cast<PosApp&>(app.window()).toasts()); }

    // Waits for the route first, then for each key, since the page may still be building its
    // keypad. The key's name ends in its digit: "1234" clicks pinKey1, pinKey2, pinKey3 and
    // pinKey4.
    void enterPin(const QString& pin)
    {
        QTRY_COMPARE(app.router().location(), AppRoutes::pinCode);
        for (const QChar digit : pin) {
            QPushButton* key = nullptr;
            QTRY_VERIFY((key = visible<QPushButton>(QStringLiteral("pinKey") + digit)));
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }

    // Follows the order the screens impose: sign in, choose a restaurant, choose a terminal,
    // continue, enter the PIN. Each step waits for what the previous one brings, because the data
    // arrives while the event loop runs.
    void arriveAtTheSaleScreen()
    {
        QTRY_COMPARE(app.auth().state().status, AuthenticationStatus::unauthenticated);
        QTest::keyClicks(app.find<QLineEdit>(QStringLiteral("emailField")), kEmail);
        QTest::keyClicks(app.find<QLineEdit>(QStringLiteral("passwordField")), kPassword);
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("signInButton")), Qt::LeftButton);
        QTRY_COMPARE(app.router().location(), AppRoutes::appPrefs);
        auto* restaurants = app.find<QComboBox>(QStringLiteral("restaurantDropdown"));
        // The page opens before its list is filled, and an item can be chosen only once it is
        // there.
        QTRY_VERIFY(restaurants->count() > 0);
        chooseItem(restaurants, QStringLiteral("La Cazuela de Doña Lupe"));
        auto* tpvs = app.find<QComboBox>(QStringLiteral("tpvDropdown"));
        QTRY_VERIFY(tpvs->isVisible());
        chooseItem(tpvs, QStringLiteral("Caja principal"));
        auto* proceed = app.find<QPushButton>(QStringLiteral("continueButton"));
        QTRY_VERIFY(proceed->isEnabled());
        QTest::mouseClick(proceed, Qt::LeftButton);

        // The download, then the PIN of the first access.
        enterPin(kAdminPin);
        QTRY_COMPARE(app.router().location(), AppRoutes::sale);
        QTRY_VERIFY(salePage());
        // The page may be up before its data. Waiting for the open tickets means a test starts
        // with a list it can search.
        QTRY_VERIFY(salePage()->saleData().state().openTicketsStatus == BlocDataStatus::success);
    }

    // Needs the sale screen without an open shift, since it starts from the button offered there.
    // It ends only when the dialog has gone and the catalogue shows, so articles can be tapped
    // right after it.
    void openShift(const QString& amount)
    {
        QPushButton* open = nullptr;
        QTRY_VERIFY((open = visible<QPushButton>(QStringLiteral("openShiftFromSaleButton"))));
        QTest::mouseClick(open, Qt::LeftButton);
        OpenShiftDialog* sheet = nullptr;
        QTRY_VERIFY((sheet = visible<OpenShiftDialog>(QStringLiteral("openShiftDialog"))));
        QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("openShiftAmountField")), amount);
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("openShiftButton")), Qt::LeftButton);
        QTRY_VERIFY(!visible(QStringLiteral("openShiftDialog")));
        QTRY_VERIFY(visible(QStringLiteral("catalogPages")));
    }

    // Taps the article in the products browser.
    void tapArticle(qint64 articleId)
    {
        ProductsGridView* grid = nullptr;
        QTRY_VERIFY((grid = visible<ProductsGridView>(QStringLiteral("productsGrid"))) && !grid->articles().isEmpty());
        qsizetype row = -1;
        // The position in articles() serves as the row in the grid's model, so both must keep the
        // same order: with ids 7, 3, 1 in the list, article 1 is row 2.
        for (qsizetype i = 0; i < grid->articles().size(); ++i) {
            if (grid->articles().at(i).id == articleId)
                row = i;
        }
        QVERIFY(row >= 0);
        const QModelIndex index = grid->model()->index(int(row), 0);
        // An item scrolled out of view has a rectangle outside the viewport, and a click there
        // would miss it. So the grid scrolls first and the rectangle is read afterwards.
        grid->scrollTo(index);
        // Item views receive the mouse on their viewport, and visualRect is in its coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

    void pressSave() { QTest::mouseClick(visible<QPushButton>(QStringLiteral("saveOrderButton")), Qt::LeftButton); }

    // Uses qWaitFor because the QTRY macros leave with a plain return, which does not compile in a
    // function with a result. After a timeout it returns null, so callers must verify the pointer.
    SaveTicketDialog* saveDialog()
    {
        SaveTicketDialog* dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = visible<SaveTicketDialog>(QStringLiteral("saveTicketDialog"))); }))
            return nullptr;
        return dialog;
    }

    // Triggers the entry without opening the menu. The check for enabled matters: trigger() does
    // nothing on a disabled action, and the test would then fail later, far from the cause.
    void chooseMenu(PopUpMenuOption option)
    {
        auto* button = visible<OrderMenuButton>(QStringLiteral("orderMenuButton"));
        QVERIFY(button);
        QAction* entry = orderMenuEntry(*button, option);
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
    }

    // Reads the simulator's own table, so it tells what the back office stored rather than what
    // the app believes. Returns the first ticket of that name, or nothing.
    std::optional<QJsonObject> simTicket(const QString& name)
    {
        for (const QJsonValue& row : bed.sim.simulator().data().rows(QStringLiteral("tickets"))) {
            if (row.toObject().value("name").toString() == name)
                return row.toObject();
        }
        return std::nullopt;
    }
};

} // namespace

class TestTerminalDay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTicketLivesFromTheFirstSignInToItsCancellation()
    {
        TerminalDay day;
        QVERIFY(day.bed.sim.isReady());
        day.app.start(1024, 768);
        day.arriveAtTheSaleScreen();
        // The demo terminal has no shift: the catalogue waits behind the notice.
        QVERIFY(day.visible(QStringLiteral("shiftClosedView")));
        day.openShift(QStringLiteral("500"));

        // Two articles, saved as a new ticket with a comment.
        day.tapArticle(1);
        day.tapArticle(3);
        // A tap reaches the order through the event loop, so both lines must be in before saving.
        QTRY_COMPARE(day.order().state().items.size(), 2);
        day.pressSave();
        SaveTicketDialog* dialog = day.saveDialog();
        QVERIFY(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("ticketNameField"));
        // keyClicks adds to what the field already holds, so it is emptied first to make the name
        // exactly "Mesa 12".
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Mesa 12"));
        // Typed as an input method would: the key simulator knows no "ñ".
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("ticketCommentField"))->insertPlainText(QStringLiteral("Cumpleaños"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveTicketButton")), Qt::LeftButton);
        QTRY_VERIFY(day.app.snackMessages().contains(OrderOutcomeListener::kSavedMessage));
        QTRY_VERIFY(day.order().state().items.isEmpty());
        const std::optional<QJsonObject> created = day.simTicket(QStringLiteral("Mesa 12"));
        QVERIFY(created);
        QCOMPARE(created->value("comments").toString(), QStringLiteral("Cumpleaños"));
        const qint64 ticketId = created->value("id").toInteger();
        // The last POST is the save just made. Its items must come in the order they were tapped,
        // article 1 and then 3.
        const QJsonArray postedItems =
            day.requestsTo("POST", "/tickets").last().jsonObject().value().value("items").toArray();
        QCOMPARE(postedItems.size(), 2);
        QCOMPARE(postedItems.at(0).toObject().value("articleId").toInteger(), 1);
        QCOMPARE(postedItems.at(1).toObject().value("articleId").toInteger(), 3);

        // Reopened as the open-tickets screen hands it back, one line more, saved:
        // only the new line is posted.
        Ticket reopened;
        // QTRY_VERIFY evaluates its expression again until it holds, so the lambda runs anew each
        // time and searches the current list. Finding the ticket also copies it into reopened,
        // which the next step loads.
        QTRY_VERIFY([&] {
            for (const Ticket& ticket : day.salePage()->saleData().state().openTickets) {
                if (ticket.id == ticketId)
                    reopened = ticket;
            }
            return reopened.id == ticketId;
        }());
        day.order().loadTicket(reopened);
        QTRY_COMPARE(day.order().state().items.size(), 2);
        QTRY_VERIFY(day.visible(QStringLiteral("sentOrderLineTile")));
        day.tapArticle(4);
        QTRY_COMPARE(day.order().state().items.size(), 3);
        day.pressSave();
        // Here the number in the path is the ticket's id: ticket 57 gets its new lines through
        // /tickets/items/57. One request with one item shows that the two lines sent before are
        // not posted twice.
        const QString itemsPath = QStringLiteral("/tickets/items/%1").arg(ticketId);
        QTRY_COMPARE(day.requestsTo("POST", itemsPath).size(), 1);
        const QJsonArray added = day.requestsTo("POST", itemsPath).first().jsonObject().value().value("items").toArray();
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.at(0).toObject().value("articleId").toInteger(), 4);
        QTRY_VERIFY(day.order().state().items.isEmpty());

        // Reopened again: a sent line deleted, then the whole ticket cancelled.
        QTRY_VERIFY([&] {
            for (const Ticket& ticket : day.salePage()->saleData().state().openTickets) {
                // The id alone is not enough this time: the list may still hold the ticket as it
                // was with two lines. Since reopened also has two from the round before, the wait
                // ends only on the refreshed copy with three.
                if (ticket.id == ticketId && ticket.items.size() == 3)
                    reopened = ticket;
            }
            return reopened.items.size() == 3;
        }());
        day.order().loadTicket(reopened);
        QTRY_COMPARE(day.order().state().items.size(), 3);
        // A copy, not a reference: the line leaves the order below, and its id is still needed to
        // find the request.
        const OrderItem first = day.order().state().items.first();
        SentOrderLineTile* tile = nullptr;
        QTRY_VERIFY((tile = day.visible<SentOrderLineTile>(QStringLiteral("sentOrderLineTile"))));
        QTest::mouseClick(tile->findChild<QToolButton*>(QStringLiteral("sentLineSlideButton")), Qt::LeftButton);
        QTest::mouseClick(tile->findChild<QPushButton*>(QStringLiteral("deleteSentLineButton")), Qt::LeftButton);
        // Unlike the POST above, this path carries the id of the line, not of the ticket.
        QTRY_COMPARE(day.requestsTo("DELETE", QStringLiteral("/tickets/items/%1").arg(first.id)).size(), 1);
        QTRY_COMPARE(day.order().state().items.size(), 2);

        {
            // Set before the menu entry is triggered, so that the question it brings up finds its
            // answer. The block keeps the answer in place until the cancel request has arrived.
            ScopedDialogAnswer confirm(DialogAnswer::accept);
            day.chooseMenu(PopUpMenuOption::cancelTicket);
            QTRY_COMPARE(day.requestsTo("PUT", QStringLiteral("/tickets/%1/cancel").arg(ticketId)).size(), 1);
        }
        QTRY_VERIFY(day.order().state().items.isEmpty());
        // Polls the other way round: it holds only once no open ticket carries the id any more.
        QTRY_VERIFY([&] {
            for (const Ticket& ticket : day.salePage()->saleData().state().openTickets) {
                if (ticket.id == ticketId)
                    return false;
            }
            return true;
        }());
    }

    void aFailedSaveKeepsTheOrderAndTheWindowDecidesTheLayout()
    {
        TerminalDay day;
        day.app.start(1024, 768);
        day.arriveAtTheSaleScreen();
        day.openShift(QString());

        // Set before the save, so the POST is answered with status 500. The error text in that
        // answer is the one the toast must show further down.
        day.bed.sim.simulator().setFault("POST", "/tickets",
                                         SimFault::answer(500, {{"error", "No se pudo guardar el ticket"}}));
        day.tapArticle(1);
        QTRY_COMPARE(day.order().state().items.size(), 1);
        day.pressSave();
        SaveTicketDialog* dialog = day.saveDialog();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveTicketButton")), Qt::LeftButton);
        QTRY_COMPARE(day.toast(), QStringLiteral("No se pudo guardar el ticket"));
        // The line must survive the failed save, so that the cashier can try again without
        // entering the order anew.
        QCOMPARE(day.order().state().items.size(), 1);
        dialog->close();
        QTRY_VERIFY(!day.visible(QStringLiteral("saveTicketDialog")));

        // Large: the summary beside the catalogue. Narrow: the header opens it.
        QVERIFY(day.visible(QStringLiteral("orderSummaryCard")));
        // Going from 1024 to 700 pixels in width switches the running window to the narrow layout.
        // The order is not touched, and the last check of this test confirms that it still has its
        // line.
        day.app.window().resize(700, 900);
        QTRY_VERIFY(!day.visible(QStringLiteral("orderSummaryCard")));
        QTRY_VERIFY(day.visible(QStringLiteral("belowOrderFooter")));
        QTest::mouseClick(day.visible(QStringLiteral("orderPanelHeader")), Qt::LeftButton);
        QTRY_VERIFY(day.visible(QStringLiteral("orderSummaryDialog")));
        QTest::mouseClick(day.visible<QToolButton>(QStringLiteral("summaryBackButton")), Qt::LeftButton);
        QTRY_VERIFY(!day.visible(QStringLiteral("orderSummaryDialog")));
        QCOMPARE(day.order().state().items.size(), 1);
    }

    void theDrawerAndTheReturnFromTheBackground()
    {
        TerminalDay day;
        day.app.start(1024, 768);
        day.arriveAtTheSaleScreen();
        const QList<QPair<QString, QString>> entries{{QStringLiteral("drawerReceipts"), AppRoutes::receipts},
                                                     {QStringLiteral("drawerShift"), AppRoutes::shift},
                                                     {QStringLiteral("drawerSettings"), AppRoutes::settings},
                                                     {QStringLiteral("drawerSupport"), AppRoutes::support}};
        // Each round starts and ends on the sale screen with the drawer closed; otherwise the next
        // click on drawerButton would not find the same situation.
        for (const auto& [entry, location] : entries) {
            QTest::mouseClick(day.visible<QToolButton>(QStringLiteral("drawerButton")), Qt::LeftButton);
            AppDrawer* drawer = nullptr;
            QTRY_VERIFY((drawer = day.visible<AppDrawer>(QStringLiteral("appDrawer"))));
            QCOMPARE(drawer->findChild<QLabel*>(QStringLiteral("drawerEmployee"))->text(), QStringLiteral("Ana López"));
            QCOMPARE(drawer->findChild<QLabel*>(QStringLiteral("drawerTpv"))->text(), QStringLiteral("Caja principal"));
            QTest::mouseClick(drawer->findChild<QPushButton*>(entry), Qt::LeftButton);
            QTRY_COMPARE(day.app.router().location(), location);
            if (location == AppRoutes::support)
                QVERIFY(day.visible(QStringLiteral("supportPage")));
            day.app.router().pop();
            QTRY_COMPARE(day.app.router().location(), AppRoutes::sale);
            // The drawer may still be open after the return. The click lands 20 pixels past its
            // width, so for a drawer 300 wide at x 320, where it meets the scrim and not the
            // drawer.
            if (AppDrawer* open = day.visible<AppDrawer>(QStringLiteral("appDrawer")))
                QTest::mouseClick(day.visible(QStringLiteral("drawerScrim")), Qt::LeftButton,
                                  {}, QPoint(open->width() + 20, 20));
            QTRY_VERIFY(!day.visible(QStringLiteral("appDrawer")));
        }

        // Minimised and restored: the PIN is asked again, over the sale screen.
        // The offscreen platform reports each change once more, later: let it
        // land so the lock screen in place is the one that stays.
        day.app.window().setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        day.app.window().setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        // Compares the whole stack, not just the top: the sale screen must remain underneath the
        // PIN page.
        QTRY_COMPARE(day.app.router().locations(), QStringList({AppRoutes::sale, AppRoutes::pinCode}));
        QTRY_VERIFY(day.visible(QStringLiteral("pinKeypad")));

        // The PIN, typed on the lock screen, hands the sale screen back.
        auto* lock = qobject_cast<PinCodePage*>(day.app.router().currentPage());
        QVERIFY(lock);
        for (const QChar digit : kAdminPin) {
            auto* key = lock->view()->findChild<QPushButton*>(QStringLiteral("pinKey") + digit);
            QVERIFY(key);
            QTest::mouseClick(key, Qt::LeftButton);
        }
        // Only the sale screen may remain: the PIN page is taken off the stack, and no second sale
        // page is put on it.
        QTRY_COMPARE(day.app.router().locations(), QStringList({AppRoutes::sale}));
    }
};

QTEST_MAIN(TestTerminalDay)
#include "test_terminal_day.moc"
