/*
 * Plays a cashier's taps on the sale screen and follows them through the order menu, the PIN page
 * and the ticket pages, checking the route, the order's state and the simulator's records. Each
 * test builds its own Terminal, waits for ready() and then opens a ticket, by tapping its card or
 * through load(). Opening a ticket waits on the manual clock, so it ends only once a test advances
 * that clock. Permissions are flags on the Terminal's employee, and they decide whether a menu
 * action passes through the PIN page first.
 */
#include "core/local_store/store_keys.h"
#include "features/sales/presentation/screen/order_menu_action.h"
#include "features/sales/presentation/screen/order_menu_button.h"
#include "features/sales/presentation/screen/sale_page.h"
#include "features/sales/presentation/screen/sale_view.h"
#include "features/sales/sale_routes.h"
#include "features/tickets/open_tickets_routes.h"
#include "model/records/typed_records.h"
#include "support/root_view_rig.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/screen_lookup.h"
#include "ui/messages/toast_host.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The sale screen on "/" with the open-tickets routes as start-up attaches
// them, over the simulator (demo seed) and a local store holding the
// catalogue and the employees.
struct Terminal : OnManualClock, RootViewRig {
    // The hooks below return a copy of this field at the time they are called, so a test can grant
    // a permission after construction. As it stands, the waiter is sent to the PIN page for
    // assigning and moving.
    Employee employee = SaleFixture::waiter();
    AppPrefs prefs;

    // The store and the preferences are filled before the routes are added and the window is
    // shown, so the first sale page already finds its data.
    Terminal()
    {
        f.storeCatalogue();
        f.storeStaff();
        prefs.restaurant.id = SaleFixture::kRestaurant;
        prefs.tpv = Tpv{3, QStringLiteral("Caja principal"), SaleFixture::kRestaurant, true, 7};

        addSaleRoutes(router(), registry, [this] {
            SaleScreenHooks h;
            h.prefs = [this] { return prefs; };
            h.employee = [this] { return employee; };
            return h;
        }, [](SalePage& page) {
            auto* catalogue = new QWidget;
            catalogue->setObjectName(QStringLiteral("catalogueContent"));
            page.saleView()->setCatalogue(catalogue);
        });
        addOpenTicketsRoutes(router(), registry, [this] {
            OpenTicketsHooks h;
            h.prefs = [this] { return prefs; };
            h.employee = [this] { return employee; };
            return h;
        });
        show();
    }

    // Null while another page is current. order() does not check for that, so wait for the sale
    // route before calling it.
    SalePage* salePage() const { return qobject_cast<SalePage*>(router().currentPage()); }
    CurrentOrderController& order() { return salePage()->order(); }
    // Both halves matter: the open tickets must have arrived for load() to find one, and the order
    // must have its order type.
    bool ready()
    {
        return salePage() && salePage()->saleData().state().openTicketsStatus == BlocDataStatus::success
               && !order().state().orderTypeInput.value().isEmpty();
    }

    void click(const QString& name) { QTest::mouseClick(visible<QWidget>(name), Qt::LeftButton); }

    // Opens a ticket without going through the tickets page. The id must be among the open tickets
    // already loaded, so call it after ready().
    void load(qint64 ticketId)
    {
        for (const Ticket& ticket : salePage()->saleData().state().openTickets) {
            if (ticket.id == ticketId) {
                order().loadTicket(ticket);
                clock.advance(CurrentOrderController::kLoadDelay);
                // On failure this returns from load() alone; the calling test runs on with the
                // failure recorded.
                QTRY_COMPARE(order().state().ticket.id, ticketId);
                return;
            }
        }
        // A wrong id is a mistake in the test itself, so it ends the whole run.
        qFatal("no open ticket %lld", ticketId);
    }

    // Triggers the menu entry directly, without opening the pop-up. A missing or disabled entry
    // fails here and is not triggered.
    void choose(PopUpMenuOption option)
    {
        QAction* entry = orderMenuEntry(*app->findChild<OrderMenuButton*>(QStringLiteral("orderMenuButton")), option);
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
    }

    QString toast() const { return toastText(*app->toasts()); }
};

} // namespace

// Lets the enum travel through addColumn and QFETCH. The macro has to stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(PopUpMenuOption)

// The open-tickets screens reached from the sale screen, as the terminal
// wires them.
class TestOpenTicketsFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTappedTicketOpensOnTheSaleScreen()
    {
        Terminal t;
        // With this permission the tap on the header leads straight to the tickets, with no PIN
        // between.
        t.employee.manageOpenTickets = true;
        QTRY_VERIFY(t.ready());
        t.click(QStringLiteral("orderPanelHeader"));
        QCOMPARE(t.router().location(), AppRoutes::tickets);
        QTRY_VERIFY(t.visible<QWidget>(QStringLiteral("openTicketCard2")));
        QTest::mouseClick(t.visible<QWidget>(QStringLiteral("openTicketCard2"))->findChild<QWidget*>(
                              QStringLiteral("ticketTapArea")),
                          Qt::LeftButton);
        QTRY_COMPARE(t.router().location(), AppRoutes::sale);
        // The load must have begun before the clock moves: time advanced earlier would not count
        // towards its delay.
        QTRY_VERIFY(t.order().state().loadingTicket);
        t.clock.advance(CurrentOrderController::kLoadDelay);
        QTRY_COMPARE(t.order().state().ticket.id, 2);
        QCOMPARE(t.order().state().ticket.name, QStringLiteral("Sr. Gómez"));
        QCOMPARE(t.order().state().items.size(), 2);
        for (const OrderItem& line : t.order().state().items)
            QVERIFY(line.isReadOnly);
    }

    void assigningFromTheOrderMenuAsksForThePermission()
    {
        Terminal t;
        QTRY_VERIFY(t.ready());
        t.load(1);
        t.choose(PopUpMenuOption::assignToTicket);
        QCOMPARE(t.router().location(), AppRoutes::pinCode);
        // Popping with true is the PIN page's approval, given without typing a code; the assign
        // page then opens in its place.
        t.router().pop(true);
        QCOMPARE(t.router().location(), AppRoutes::assignTicket);
        QTRY_VERIFY(t.visible<QRadioButton>(QStringLiteral("employeeRow2")));
        t.click(QStringLiteral("employeeRow2"));
        QTRY_VERIFY(t.visible<QPushButton>(QStringLiteral("transferButton"))->isEnabled());
        t.click(QStringLiteral("transferButton"));
        QTRY_COMPARE(t.router().location(), AppRoutes::sale);
        // Read from the simulator, so the hand-over is proved to have reached the back office and
        // not just the screen.
        QCOMPARE(t.f.backOfficeTicket(1).value("employee").toObject().value("name").toString(),
                 QStringLiteral("Carlos Méndez"));
        // The order starts over.
        QTRY_VERIFY(!t.order().state().hasTicket());
    }

    void movingFromTheOrderMenuAsksForThePermission()
    {
        Terminal t;
        QTRY_VERIFY(t.ready());
        t.load(2);
        t.choose(PopUpMenuOption::moveTicket);
        QCOMPARE(t.router().location(), AppRoutes::pinCode);
        t.router().pop(true);
        QCOMPARE(t.router().location(), AppRoutes::combineTicket);
        QTRY_VERIFY(t.visible<QRadioButton>(QStringLiteral("targetRow1")));
        // A ticket is not offered as its own target. Row 1 is awaited first, since an unfilled
        // list would pass this check too.
        QVERIFY(!t.visible<QRadioButton>(QStringLiteral("targetRow2")));
        t.click(QStringLiteral("targetRow1"));
        QTRY_VERIFY(t.visible<QPushButton>(QStringLiteral("moveTicketButton"))->isEnabled());
        t.click(QStringLiteral("moveTicketButton"));
        QTRY_COMPARE(t.router().location(), AppRoutes::sale);
        // Ticket 1 keeps its 3 lines and takes over the 2 of ticket 2, making 5.
        QCOMPARE(t.f.backOfficeTicket(1).value("items").toArray().size(), 3 + 2);
        QTRY_VERIFY(!t.order().state().hasTicket());
    }

    void leavingThePinMovesNothing()
    {
        Terminal t;
        QTRY_VERIFY(t.ready());
        t.load(2);
        t.choose(PopUpMenuOption::moveTicket);
        QCOMPARE(t.router().location(), AppRoutes::pinCode);
        // Popped without a value, the PIN counts as refused: the move page does not open and the
        // order keeps its ticket.
        t.router().pop();
        QCOMPARE(t.router().location(), AppRoutes::sale);
        QVERIFY(t.order().state().hasTicket());
    }

    void unsentLinesAreNeverDroppedByAHandOverOrMove_data()
    {
        QTest::addColumn<PopUpMenuOption>("option");
        QTest::newRow("assign") << PopUpMenuOption::assignToTicket;
        QTest::newRow("move") << PopUpMenuOption::moveTicket;
    }

    void unsentLinesAreNeverDroppedByAHandOverOrMove()
    {
        QFETCH(PopUpMenuOption, option);
        Terminal t;
        // Both permissions are granted so that no PIN page steps in, and the unsent line alone
        // holds the action back.
        t.employee.manageOpenTickets = true;
        t.employee.splitMergeTicketsItems = true;
        QTRY_VERIFY(t.ready());
        t.load(1);
        t.order().addItem(orderLine(t.f.seedArticle(5)));
        t.choose(option);
        QCOMPARE(t.router().location(), AppRoutes::sale);
        QTRY_COMPARE(t.toast(), kUnsentLinesMessage);
        // The 3 lines of ticket 1 plus the one just added.
        QCOMPARE(t.order().state().items.size(), 4);
        QVERIFY(t.order().state().hasTicket());
    }
};

QTEST_MAIN(TestOpenTicketsFlow)
#include "test_open_tickets_flow.moc"
