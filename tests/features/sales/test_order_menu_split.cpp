/*
 * Runs the order menu's split action on a real router and checks where it leads: to the split
 * editor, to the PIN screen or back to the sale page. Each test builds its own Menu, which shows a
 * window and loads "Mesa 4" into the order, then sets the employee's permission, and only then
 * chooses the split. The controllers and the registry's services come from one SaleFixture, so a
 * split saved in the editor shows up in the open tickets that the sale data lists afterwards.
 */
#include "support/sale_fixture.h"

#include "core/registry/service_registry.h"
#include "features/sales/presentation/screen/order_menu_action.h"
#include "features/tickets/split_ticket_module.h"
#include "features/tickets/split_ticket_routes.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/permission_ask.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The order menu's "Dividir ticket" on a sale page under "/", with the split
// editor's route and a stand-in for the PIN screen, whose answer the test
// gives by closing it.
struct Menu {
    // Members are built in this order and torn down in reverse: the fixture comes first because
    // the controllers below are made from it, and the window comes before the stack that takes it
    // as parent.
    SaleFixture f;
    ServiceRegistry registry;
    QWidget window;
    QStackedWidget* stack = new QStackedWidget(&window);
    AppRouter* router = nullptr;
    std::unique_ptr<CurrentOrderController> order = f.orderController();
    std::unique_ptr<SaleDataController> saleData = f.saleDataController();
    // Read through a hook when the action runs, so a test can still change the permission after
    // the constructor is done.
    Employee employee;
    QStringList snacks;
    QList<QVariant> pinArguments;

    // Several lambdas here and in context() capture this, so a Menu must stay where it was built
    // for as long as they can be called.
    Menu()
    {
        registerSplitTicketModule(registry);
        f.sim.registerInto(registry);
        auto* snackHost = new SnackBarHost(&window);
        QObject::connect(snackHost, &SnackBarHost::barShown, &window, [this](const QString& m) { snacks << m; });
        router = new AppRouter(stack, [] { return AuthenticationStatus::authenticated; });
        router->addRoute(AppRoutes::sale, [](const RouteRequest&) { return new QWidget; });
        router->addRoute(AppRoutes::pinCode, [this](const RouteRequest& request) {
            // Kept so that a test can check which permission the PIN screen was opened for.
            pinArguments.append(request.argument);
            return new QWidget;
        });
        addSplitTicketRoutes(*router, registry, [] { return SaleFixture::kRestaurant; });
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(stack);
        window.resize(1024, 700);
        window.show();
        // chooseSplit hands the router's current page to the action, so a page has to be open
        // before it is called.
        router->go(AppRoutes::sale);
        employee.id = SaleFixture::kEmployee;
        // Leaves three sent lines in the order, the count the tests start from.
        loadTicket(*order, f.openTicket(QStringLiteral("Mesa 4")));
    }

    SaleScreenContext context()
    {
        return {.order = order.get(),
                .saleData = saleData.get(),
                .hooks = {.prefs =
                              [] {
                                  AppPrefs prefs;
                                  prefs.restaurant.id = SaleFixture::kRestaurant;
                                  return prefs;
                              },
                          .employee = [this] { return employee; }}};
    }

    void chooseSplit() { runOrderMenuAction(router->currentPage(), context(), PopUpMenuOption::splitTicket); }
};

} // namespace

class TestOrderMenuSplit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splittingAsksForThePermission_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QVariant>("pinResult"); // invalid: the PIN screen is left
        QTest::addColumn<QString>("location");
        // The PIN result is not used in this row, because the test pops the PIN page only when the
        // employee lacks the permission.
        QTest::newRow("allowed") << true << QVariant() << AppRoutes::splitTicket;
        QTest::newRow("granted by a PIN") << false << QVariant(true) << AppRoutes::splitTicket;
        QTest::newRow("PIN screen left") << false << QVariant() << AppRoutes::sale;
    }

    void splittingAsksForThePermission()
    {
        QFETCH(bool, allowed);
        QFETCH(QVariant, pinResult);
        QFETCH(QString, location);
        Menu m;
        m.employee.splitMergeTicketsItems = allowed;
        m.chooseSplit();
        // Without the permission the PIN page comes first, and the value it is popped with decides
        // whether the editor opens.
        if (!allowed) {
            QCOMPARE(m.router->location(), AppRoutes::pinCode);
            QCOMPARE(m.pinArguments,
                     QList<QVariant>{permissionPinArgument(RolePermission::splitMergeTicketsItems)});
            m.router->pop(pinResult);
        }
        QCOMPARE(m.router->location(), location);
        // Opening the editor does not touch the order: in all three rows the ticket is still
        // loaded.
        QVERIFY(m.order->state().hasTicket());
    }

    void unsentLinesAreSavedBeforeASplit()
    {
        Menu m;
        m.employee.splitMergeTicketsItems = true;
        // A line added here has not been sent, unlike the three that came with the ticket.
        m.order->addItem(orderLine(m.f.seedArticle(62)));
        m.chooseSplit();
        QTRY_COMPARE(m.snacks, QStringList{"Guarda los productos nuevos del ticket antes de dividirlo."});
        QCOMPARE(m.router->location(), AppRoutes::sale);
        // Three sent lines plus the new one: the refusal drops nothing.
        QCOMPARE(m.order->state().items.size(), 4);
    }

    void aSavedSplitStartsTheOrderOver()
    {
        Menu m;
        m.employee.splitMergeTicketsItems = true;
        m.chooseSplit();
        QCOMPARE(m.router->location(), AppRoutes::splitTicket);
        QWidget* first = m.window.findChild<QWidget*>(QStringLiteral("splitColumn1"));
        // Selects a line in the first column; the button in the second column then takes it over.
        QTest::mouseClick(first->findChildren<QWidget*>(QStringLiteral("splitItem")).first(), Qt::LeftButton);
        QPushButton* moveHere = m.window.findChild<QWidget*>(QStringLiteral("splitColumn2"))
                                    ->findChild<QPushButton*>(QStringLiteral("moveHereButton"));
        QTRY_VERIFY(moveHere->isEnabled());
        moveHere->click();
        // The column is looked up again on each try, so the check does not depend on the widgets
        // found before the move.
        QTRY_COMPARE(m.window.findChild<QWidget*>(QStringLiteral("splitColumn2"))
                         ->findChildren<QWidget*>(QStringLiteral("splitItem"))
                         .size(),
                     1);
        m.window.findChild<QPushButton*>(QStringLiteral("splitSaveButton"))->click();
        QTRY_COMPARE(m.router->location(), AppRoutes::sale);
        // Once the split is saved, the order lets go of both the ticket and its lines, as the
        // lines are now shared out between two tickets.
        QVERIFY(!m.order->state().hasTicket());
        QVERIFY(m.order->state().items.isEmpty());
        // The list is loaded again in the background, so the names are read only after it reports
        // success.
        QTRY_COMPARE(m.saleData->state().openTicketsStatus, BlocDataStatus::success);
        QStringList names;
        for (const Ticket& ticket : m.saleData->state().openTickets)
            names.append(ticket.name);
        // The new ticket takes the name of the one it was split from plus a number, and comes
        // last.
        QCOMPARE(names, (QStringList{"Mesa 4", "Sr. Gómez", "Mesa 4 - 1"}));
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included below, after the
// class.
QTEST_MAIN(TestOrderMenuSplit)
#include "test_order_menu_split.moc"
