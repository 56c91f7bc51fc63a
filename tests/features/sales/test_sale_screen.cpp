/*
 * Drives the sale screen through its own widgets, in a real window with a real router, over a
 * simulated back office. A test builds a Screen, waits until ready() holds, sets permissions,
 * printers and order lines, then clicks widgets found by object name and compares requests,
 * locations, messages and the outcomes handed to the hooks. By default those hooks only record;
 * with real devices, print jobs and kitchen messages go out over loopback connections. Delays in
 * the application run on a manual clock, so a test has to advance it, while the simulator can hold
 * an answer back to freeze a save or a delete halfway. The tables pair each situation with its
 * expected result, many of them at the very edge of a size or a limit.
 */
#include "app/sale_screen_hooks_wiring.h"
#include "core/local_store/store_keys.h"
#include "core/state/app_scope.h"
#include "features/printing/presentation/printing_controller.h"
#include "features/printing/printing_routes.h"
#include "features/sales/data/catalog_page_records.h"
#include "features/sales/domain/catalogue/catalog_page_edits.h"
#include "features/sales/presentation/catalogue/catalog_cell_tile.h"
#include "features/sales/presentation/catalogue/catalog_page_grid.h"
#include "features/sales/presentation/catalogue/products_grid_view.h"
#include "features/sales/presentation/catalogue/catalog_pages_controller.h"
#include "features/sales/presentation/catalogue/catalog_pages_view.h"
#include "features/sales/presentation/catalogue/layout_edit_hint.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/session/sync/presentation/sync_controller.h"
#include "features/settings/presentation/configuration_controller.h"
#include "model/records/typed_records.h"
#include "support/kitchen_screen_listener.h"
#include "support/loopback_printer.h"
#include "features/sales/domain/order_menu_options.h"
#include "features/sales/presentation/product_detail/product_detail_controller.h"
#include "features/sales/presentation/product_entry/product_entry_routes.h"
#include "features/sales/presentation/screen/app_drawer.h"
#include "features/sales/presentation/screen/failed_prints_banner.h"
#include "features/printing/domain/print_job_queues.h"
#include "features/printing/data/stored_print_job_journal.h"
#include "features/printing/data/print_job_records.h"
#include "features/kitchen/data/kept_kitchen_message_record.h"
#include "features/kitchen/presentation/undelivered/undelivered_kitchen_message_list.h"
#include "features/sales/presentation/screen/order_footer_view.h"
#include "features/sales/presentation/screen/order_lines_view.h"
#include "features/sales/presentation/screen/order_menu_button.h"
#include "features/sales/presentation/screen/order_outcome_listener.h"
#include "features/sales/presentation/screen/order_total_view.h"
#include "features/sales/presentation/screen/sale_page.h"
#include "features/sales/presentation/screen/sale_scaffold.h"
#include "features/sales/presentation/screen/sale_view.h"
#include "features/sales/presentation/screen/save_ticket_dialog.h"
#include "features/sales/presentation/screen/sent_order_line_tile.h"
#include "features/sales/sale_routes.h"
#include "ui/messages/toast_host.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "core/formats/money_format.h"
#include "ui/widgets/dialog_answer_seam.h"
#include "support/root_view_rig.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/finger_drag.h"
#include "support/sample_lines.h"
#include "support/screen_lookup.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QScroller>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// An id other than 0 means an open shift. Shift 0 and no shift at all both count as closed, as
// theShiftDecidesWhatTakesTheCataloguesPlace shows.
constexpr qint64 kOpenShift = 7;
// Network printers are reached on this port; each test's printers get
// loopback addresses of their own.
constexpr quint16 kPrinterPort = 9100;

// Permissions are added to those the fixture's waiter already has; none is taken away.
Employee employeeWith(std::initializer_list<RolePermission> permissions)
{
    Employee employee = SaleFixture::waiter();
    for (const RolePermission permission : permissions) {
        switch (permission) {
        case RolePermission::acceptPayments: employee.acceptPayments = true; break;
        case RolePermission::manageOpenTickets: employee.manageOpenTickets = true; break;
        case RolePermission::deleteOpenTicketItems: employee.deleteOpenTicketItems = true; break;
        case RolePermission::openDrawerWithoutSale: employee.openDrawerWithoutSale = true; break;
        case RolePermission::viewAllReceipts: employee.viewAllReceipts = true; break;
        case RolePermission::reprintReceipts: employee.reprintReceipts = true; break;
        case RolePermission::viewCashClosing: employee.viewCashClosing = true; break;
        case RolePermission::splitMergeTicketsItems: employee.splitMergeTicketsItems = true; break;
        case RolePermission::modifySettings: employee.modifySettings = true; break;
        }
    }
    return employee;
}

// Has no address and no printing groups: it is enough for the menu and the drawer entry, which
// look at the list of printers, but not for printing.
Printer kitchenPrinter()
{
    Printer printer;
    printer.id = 1;
    printer.name = QStringLiteral("Cocina");
    return printer;
}

// The sale screen on "/" of a real root view, over the simulator (demo
// seed) and a local store holding the restaurant's catalogue. The kitchen
// and printer announcements are recorded.
struct Screen : OnManualClock, RootViewRig {
    // The hooks read the employee, the printers and the preferences anew on each call, so a test
    // may change them after the screen is shown.
    Employee employee = employeeWith({});
    QList<Printer> printers;
    AppPrefs prefs;
    // These three lists are filled by the recording hooks alone. With real devices they stay
    // empty, and the test looks at the printer and the kitchen screen instead.
    QList<SavedTicketOutcome> saved;
    QList<CancelledLinesOutcome> cancelled;
    QList<QList<Printer>> drawersOpened;

    // With the application's own device hooks: kitchen screens and printers
    // are reached for real.
    bool devices = false;
    // Set only when real devices are wanted, and owned by the application window. hooks() decides
    // by it which set of hooks to give.
    AppScope* scope = nullptr;
    // Without a stand-in: the screen's own catalogue.
    bool ownCatalogue = false;

    // earlierRun: what an earlier run left in the local store, written
    // before anything reads it.
    explicit Screen(QSize size = {1024, 768}, std::optional<qint64> shift = kOpenShift,
                    bool realDevices = false, bool catalogue = false,
                    const std::function<void(LocalStore&)>& earlierRun = {})
        : devices(realDevices), ownCatalogue(catalogue || realDevices)
    {
        // The store is filled before the scope and the routes exist, since what they create may
        // read it at once. What earlierRun writes comes second, so it wins over the catalogue
        // under the same key.
        f.storeCatalogue();
        if (earlierRun)
            earlierRun(*f.store);
        prefs = SaleFixture::cashDesk(3, shift);
        // Has to come before addSaleRoutes, because hooks() chooses its variant by the scope. The
        // alias makes PrintRequests lead to the same controller, which is how a test can hand it a
        // print request directly.
        if (devices) {
            scope = new AppScope(registry, app.get());
            scope->provide<AuthController>();
            scope->provide<ConfigurationController>();
            scope->provide<SyncController>();
            scope->provide<PrintingController>();
            scope->alias<PrintRequests, PrintingController>();
            addPrintingRoutes(router(), registry, {.restaurant = [this] { return prefs.restaurant; }});
        }
        // The last argument prepares a sale page once it exists. Unless the test wants the real
        // catalogue, plain widgets with known names take the places of the catalogue and of the
        // closed shift's view, so tests can tell which of the two is shown.
        addSaleRoutes(router(), registry, [this] { return hooks(); }, [this](SalePage& page) {
            if (ownCatalogue)
                return;
            // An empty container stands in the catalogue's place.
            auto* catalogue = new QWidget;
            catalogue->setObjectName(QStringLiteral("catalogueContent"));
            page.saleView()->setCatalogue(catalogue);
            auto* closed = new QWidget;
            closed->setObjectName(QStringLiteral("shiftClosedContent"));
            page.saleView()->setShiftClosedView(closed);
        });
        // Comes last: the window opens on "/", and the router needs the sale's route to build a
        // page there.
        show(size);
    }

    // With a scope these are the application's own hooks, with just the preferences, the employee
    // and the printers replaced. Without one, the outcomes are recorded and go no further.
    SaleScreenHooks hooks()
    {
        if (scope) {
            SaleScreenHooks h = saleScreenHooks(*scope, registry);
            h.prefs = [this] { return prefs; };
            h.employee = [this] { return employee; };
            h.printers = [this] { return printers; };
            return h;
        }
        SaleScreenHooks h;
        h.prefs = [this] { return prefs; };
        h.employee = [this] { return employee; };
        h.printers = [this] { return printers; };
        h.ticketSaved = [this](const SavedTicketOutcome& outcome) { saved << outcome; };
        h.linesCancelled = [this](const CancelledLinesOutcome& outcome) { cancelled << outcome; };
        h.openCashDrawer = [this](const QList<Printer>& used) { drawersOpened << used; };
        return h;
    }

    // Null whenever a page of another kind is the current one. order() uses the result unchecked,
    // so call it only while the sale screen is on top.
    SalePage* page() const { return qobject_cast<SalePage*>(router().currentPage()); }
    CurrentOrderController& order() { return page()->order(); }

    // The categories, the open tickets and the default order type are in.
    bool ready()
    {
        // Tests poll this, so it has to cope with a page that is not there yet. Waiting for it
        // matters: a load or a default order type arriving later would change the state in the
        // middle of a test.
        return page() && page()->saleData().state().categoriesStatus == BlocDataStatus::success
               && page()->saleData().state().openTicketsStatus == BlocDataStatus::success
               && !order().state().orderTypeInput.value().isEmpty();
    }

    // Fetches the open tickets from the simulator and puts the one with this name on the order.
    // Loading takes a while by the manual clock, so the clock is moved on before returning. A name
    // that is not among the seeded tickets is a mistake in the test itself and aborts the run.
    void load(const QString& name)
    {
        const Result<QList<Ticket>> open = runTask(f.ticketsRepository->refreshOpenTickets(SaleFixture::kRestaurant));
        for (const Ticket& ticket : open.value()) {
            if (ticket.name == name) {
                order().loadTicket(ticket);
                clock.advance(CurrentOrderController::kLoadDelay);
                return;
            }
        }
        qFatal("no open ticket %s", qPrintable(name));
    }

    // Tests change permissions and printers without telling the menu, so it is refreshed before it
    // is read. Entries come in the menu's order, with the prefix cut off: "orderMenu_clear"
    // becomes "clear".
    QStringList menuEntries(bool enabledOnly)
    {
        auto* button = app->findChild<OrderMenuButton*>(QStringLiteral("orderMenuButton"));
        button->refreshEntries();
        QStringList names;
        for (QAction* entry : button->menu()->actions()) {
            if (!enabledOnly || entry->isEnabled())
                names << entry->objectName().mid(QStringLiteral("orderMenu_").size());
        }
        return names;
    }

    // Triggers the entry directly, without opening the menu. A failing QVERIFY here leaves only
    // this helper; the test is marked as failed but its own body goes on.
    void choose(PopUpMenuOption option)
    {
        QAction* entry = orderMenuEntry(*app->findChild<OrderMenuButton*>(QStringLiteral("orderMenuButton")), option);
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
    }

    QString toast() const { return toastText(*app->toasts()); }
};

// A printer of orders for the article's category, on a loopback address.
Printer orderPrinter(qint64 id, const QString& address, const Category& category)
{
    Printer printer;
    printer.id = id;
    printer.name = QStringLiteral("Cocina %1").arg(id);
    printer.paperCutMode = QStringLiteral("full");
    printer.connectionData.address = address;
    printer.canPrintOrders = true;
    // The group takes the printer's id, so printers with different ids get different groups. Its
    // single category is what ties the printer to the article being ordered.
    printer.printingGroups = {PrintingGroup{id, QStringLiteral("Cocina"), {category}}};
    return printer;
}

// For screens with real devices, which find their printers and kitchen screens in the store and
// not in Screen::printers. It has to run before the order is saved.
void storeDevices(Screen& s, const QList<Printer>& printers, const QList<KitchenDevice>& screens)
{
    runTask(s.f.store->saveLocal(StoreKeys::printers, storedList<PrinterModel>(printers)));
    runTask(s.f.store->saveLocal(StoreKeys::kitchenDevices, storedList<KitchenDeviceModel>(screens)));
}

// Puts the article in the first cell of page 1. A screen that is already shown does not know of
// the new page until its loadPages() runs again.
void storePageWithArticle(Screen& s, const Article& article)
{
    CatalogPage page = CatalogPageEdits::newPage(1);
    CatalogPageCell cell = CatalogPageEdits::emptyCellAt(0);
    cell.article = article;
    page.cells[0] = cell;
    BoxValue::List values;
    for (const CatalogPageModel& record : CatalogPageRecords::fromPages({page}))
        values.append(BoxValue::of(record));
    runTask(s.f.store->saveLocal(StoreKeys::catalogTabs, BoxValue::list(values)));
}

// For new orders only, as a loaded ticket is saved without a dialog. The field is cleared first
// because the dialog proposes a name. It returns right after the click, while the save may still
// be running, so callers have to wait for the outcome.
void saveAs(Screen& s, const QString& name)
{
    QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("saveOrderButton")), Qt::LeftButton);
    SaveTicketDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = s.visible<SaveTicketDialog>(QStringLiteral("saveTicketDialog"))));
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("ticketNameField"));
    field->clear();
    QTest::keyClicks(field, name);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveTicketButton")), Qt::LeftButton);
}

// The items of the latest new ticket sent; an empty array when none was sent or its body is not an
// object.
QJsonArray postedItems(Screen& s)
{
    const QList<SimRequest> posts = s.f.requestsTo("POST", "/tickets");
    return posts.isEmpty() ? QJsonArray() : posts.last().jsonObject().value_or(QJsonObject()).value("items").toArray();
}

// Line i of a long order: an article of its own at 10 + i, one unit.
OrderItem longOrderLine(int i)
{
    return SampleLines::unitLine(1000 + i, QStringLiteral("Platillo %1").arg(i), 10 + i);
}

// The rows of the order's lines, top to bottom.
QList<QWidget*> lineRows(Screen& s)
{
    // Walks the layout because its order is the order on the screen, and skips items that hold no
    // widget. The pointers identify the rows: comparing two such lists tells which rows were kept
    // and which were built again.
    QList<QWidget*> rows;
    auto* view = s.visible<OrderLinesView>(QStringLiteral("orderLinesView"));
    QLayout* layout = view->widget()->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* row = layout->itemAt(i)->widget())
            rows << row;
    return rows;
}

// How a tap changed a long order: the row it changed (or the row added or
// removed), and the order's lines and total after it.
enum class LongOrderTap { newArticle, sameArticle, plus, minus, lastUnit, edited };

// Counts the paints each watched widget receives.
class PaintCounter : public QObject {
public:
    // Watching changes nothing for the widget: the filter counts the paint and lets it through. Qt
    // drops the filter by itself when the counter is destroyed.
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    int paints(QWidget* widget) const { return m_paints.value(widget); }
    void clear() { m_paints.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints[watched];
        return false;
    }

private:
    // The address is only a key and is not followed, so a row may be deleted while its count stays
    // here.
    QHash<QObject*, int> m_paints;
};

} // namespace

// The enum lives in the unnamed namespace, but its declaration to Qt has to stand outside; the
// table of the long order has a column of this type.
Q_DECLARE_METATYPE(LongOrderTap)

class TestSaleScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Being listed and being enabled are separate questions. The drawer entry is listed with
    // either the permission or a printer and enabled with both. Reprinting is listed once there
    // are printers and enabled for a loaded ticket with the permission. The entries for assigning,
    // editing, moving and splitting are always listed here, but need a loaded ticket.
    void theMenuListsAndEnablesByOrderPermissionAndPrinters_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("mayOpenDrawer");
        QTest::addColumn<bool>("mayReprint");
        QTest::addColumn<bool>("printers");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("enabled");

        // What an order without lines lists when there are neither printers nor permissions. Only
        // synchronising works then, as there is nothing to clear.
        const QStringList base{"synchronize", "clear", "assignToTicket", "editTicket", "moveTicket", "splitTicket"};
        QTest::newRow("empty new order, nothing allowed, no printers")
            << "empty" << false << false << false << base << QStringList{"synchronize"};
        QTest::newRow("empty new order, all allowed, printers")
            << "empty" << true << true << true
            << QStringList{"synchronize", "clear", "reprintOrder", "assignToTicket", "editTicket", "moveTicket",
                           "splitTicket", "openCashDrawer"}
            << QStringList{"synchronize", "openCashDrawer"};
        QTest::newRow("printers but no reprint or drawer permission")
            << "empty" << false << false << true
            << QStringList{"synchronize", "clear", "reprintOrder", "assignToTicket", "editTicket", "moveTicket",
                           "splitTicket", "openCashDrawer"}
            << QStringList{"synchronize"};
        // The permission alone brings the entry into the list; without a printer to open the
        // drawer through, it stays disabled.
        QTest::newRow("drawer permission without printers")
            << "empty" << true << false << false << base + QStringList{"openCashDrawer"}
            << QStringList{"synchronize"};
        QTest::newRow("new order with lines")
            << "lines" << false << false << false
            << QStringList{"synchronize", "clear", "assignToTicket", "editTicket", "addCustomer", "moveTicket",
                           "splitTicket"}
            << QStringList{"synchronize", "clear", "addCustomer"};
        // A customer is already something to clear, but the entry for adding one comes only with
        // lines or a loaded ticket.
        QTest::newRow("new order with only a customer")
            << "customer" << false << false << false << base << QStringList{"synchronize", "clear"};
        // For a loaded ticket, cancelling takes the place of clearing. The drawer entry is listed
        // because of the printer, yet disabled for want of the permission.
        QTest::newRow("loaded ticket, reprint allowed, printers")
            << "ticket" << false << true << true
            << QStringList{"synchronize", "cancelTicket", "printBill", "reprintOrder", "assignToTicket", "editTicket",
                           "addCustomer", "moveTicket", "splitTicket", "openCashDrawer"}
            << QStringList{"synchronize", "cancelTicket", "printBill", "reprintOrder", "assignToTicket", "editTicket",
                           "addCustomer", "moveTicket", "splitTicket"};
    }

    void theMenuListsAndEnablesByOrderPermissionAndPrinters()
    {
        QFETCH(QString, order);
        QFETCH(bool, mayOpenDrawer);
        QFETCH(bool, mayReprint);
        QFETCH(bool, printers);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, enabled);
        Screen s;
        QTRY_VERIFY(s.ready());
        // Set after the screen is shown. It takes effect because the hooks hand out the current
        // employee and menuEntries refreshes the menu before reading it.
        s.employee.openDrawerWithoutSale = mayOpenDrawer;
        s.employee.reprintReceipts = mayReprint;
        if (printers)
            s.printers = {kitchenPrinter()};
        if (order == "lines")
            s.order().addItem(orderLine(s.f.seedArticle(1)));
        else if (order == "customer")
            s.order().setCustomer(Customer{5, QStringLiteral("Sr. Gómez")});
        else if (order == "ticket")
            s.load(QStringLiteral("Mesa 4"));
        QCOMPARE(s.menuEntries(false), listed);
        QCOMPARE(s.menuEntries(true), enabled);
    }

    void openingTheDrawerHandsOverTheConfiguredPrinters()
    {
        Screen s;
        QTRY_VERIFY(s.ready());
        // Both the permission and a printer are needed for the entry to be enabled, which choose()
        // insists on.
        s.employee.openDrawerWithoutSale = true;
        s.printers = {kitchenPrinter()};
        s.choose(PopUpMenuOption::openCashDrawer);
        QCOMPARE(s.drawersOpened, QList<QList<Printer>>{s.printers});
    }

    void aNewOrderIsSavedThroughTheDialog()
    {
        Screen s;
        QTRY_VERIFY(s.ready());
        // The proposed name carries the time of day. Fixing the clock at 21:05 makes it end in
        // "PM" whenever the test runs.
        s.clock.setNow(QDateTime(QDate(2026, 3, 14), QTime(21, 5)));
        // The quantity and the comment are put on different lines, so that each is seen to travel
        // with its own line.
        s.order().addItem(orderLine(s.f.seedArticle(1)).withQuantity(2));
        s.order().addItem(orderLine(s.f.seedArticle(3)).withComments(QStringLiteral("Sin crema")));
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("saveOrderButton")), Qt::LeftButton);

        SaveTicketDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = s.visible<SaveTicketDialog>(QStringLiteral("saveTicketDialog"))));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("ticketNameField"));
        QVERIFY(name->text().startsWith(QStringLiteral("Ticket - ")));
        QVERIFY(name->text().endsWith(QStringLiteral("PM")));
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Mesa 9"));
        QTest::keyClicks(dialog->findChild<QPlainTextEdit*>(QStringLiteral("ticketCommentField")),
                         QStringLiteral("Junto a la ventana"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveTicketButton")), Qt::LeftButton);

        // Compares the whole list of snack bars, so a second message would fail as well.
        QTRY_COMPARE(s.snacks, QStringList{OrderOutcomeListener::kSavedMessage});
        const QJsonObject body = s.f.requestsTo("POST", "/tickets").last().jsonObject().value();
        QCOMPARE(body.value("name").toString(), QStringLiteral("Mesa 9"));
        QCOMPARE(body.value("comments").toString(), QStringLiteral("Junto a la ventana"));
        const QJsonArray items = postedItems(s);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).toObject().value("quantity").toInt(), 2);
        QCOMPARE(items.at(1).toObject().value("comments").toString(), QStringLiteral("Sin crema"));

        // The order starts afresh; the kitchen hears of the lines under their new ids.
        QTRY_VERIFY(!s.visible<SaveTicketDialog>(QStringLiteral("saveTicketDialog")));
        QVERIFY(s.order().state().items.isEmpty());
        QCOMPARE(s.saved.size(), 1);
        const SavedTicketOutcome& outcome = s.saved.first();
        QCOMPARE(outcome.name, QStringLiteral("Mesa 9"));
        QCOMPARE(outcome.linesWithIds.size(), 2);
        QCOMPARE(outcome.savedTicket.items.size(), 2);
        // The lines had no ids of the back office when they were sent. The outcome gives each the
        // id of the saved item at the same position, so the kitchen can refer to it later.
        QCOMPARE(outcome.linesWithIds.at(0).id, outcome.savedTicket.items.at(0).id);
        QCOMPARE(outcome.linesWithIds.at(1).id, outcome.savedTicket.items.at(1).id);
        QVERIFY(!outcome.resendAll);
        // The two seeded tickets and the new one: the list is loaded again after a save.
        QTRY_COMPARE(s.page()->saleData().state().openTickets.size(), 3);
    }

    // Lines the back office already holds must not be sent twice. The added line goes to the items
    // of ticket 2, and nothing goes to the address for new tickets.
    void aReopenedTicketPostsOnlyItsNewLine()
    {
        Screen s;
        QTRY_VERIFY(s.ready());
        s.load(QStringLiteral("Sr. Gómez"));
        s.order().addItem(orderLine(s.f.seedArticle(4)));
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("saveOrderButton")), Qt::LeftButton);
        QTRY_COMPARE(s.snacks, QStringList{OrderOutcomeListener::kSavedMessage});
        const QList<SimRequest> added = s.f.requestsTo("POST", "/tickets/items/2");
        QCOMPARE(added.size(), 1);
        const QJsonArray items = added.first().jsonObject().value().value("items").toArray();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).toObject().value("articleId").toInteger(), 4);
        QVERIFY(s.f.requestsTo("POST", "/tickets").isEmpty());
    }

    void aFailedSaveShowsItsToastAndKeepsTheOrder()
    {
        Screen s;
        QTRY_VERIFY(s.ready());
        // The back office refuses the new ticket with a text of its own, which has to reach the
        // waiter unchanged.
        s.f.sim.simulator().setFault("POST", "/tickets",
                                     SimFault::answer(500, {{"error", "No se pudo guardar el ticket"}}));
        s.order().addItem(orderLine(s.f.seedArticle(1)));
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("saveOrderButton")), Qt::LeftButton);
        SaveTicketDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = s.visible<SaveTicketDialog>(QStringLiteral("saveTicketDialog"))));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveTicketButton")), Qt::LeftButton);
        QTRY_COMPARE(s.toast(), QStringLiteral("No se pudo guardar el ticket"));
        QCOMPARE(s.order().state().items.size(), 1);
        QVERIFY(s.saved.isEmpty());
        QVERIFY(s.snacks.isEmpty());
        // The dialog stays, with "Guardar" available again.
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("saveTicketButton"))->isVisible());
    }

    void savingWithoutAnOrderTypeGoesNowhere()
    {
        Screen s;
        QTRY_VERIFY(s.ready());
        s.order().addItem(orderLine(s.f.seedArticle(1)));
        // Once the screen is ready the default type is on the order, so it is emptied by hand to
        // reach this case.
        s.order().setOrderType(QString());
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("saveOrderButton")), Qt::LeftButton);
        // No waiting here: the refusal is immediate and comes before any dialog opens.
        QCOMPARE(s.toast(), OrderFooterView::kNoOrderType);
        QVERIFY(!s.visible<SaveTicketDialog>(QStringLiteral("saveTicketDialog")));
    }

    // The location carries the amount and then, after "&", the ticket's id. Two units of article 1
    // at 95 give 190.0, and an order not yet saved has id 0. For the loaded ticket the test works
    // the location out from its lines.
    void chargingTakesTheOrderToPayment_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("location");
        QTest::newRow("new order, allowed") << true << false << "/bill-payment190.0&0";
        QTest::newRow("new order, authorised by PIN") << false << false << "/bill-payment190.0&0";
        QTest::newRow("loaded ticket") << true << true << "/bill-payment";
    }

    void chargingTakesTheOrderToPayment()
    {
        QFETCH(bool, allowed);
        QFETCH(bool, loaded);
        QFETCH(QString, location);
        Screen s;
        QTRY_VERIFY(s.ready());
        s.employee.acceptPayments = allowed;
        if (loaded)
            s.load(QStringLiteral("Sr. Gómez"));
        else
            s.order().addItem(orderLine(s.f.seedArticle(1)).withQuantity(2));
        // mid(1) drops the first character of the total's text, as the location holds the bare
        // number. The 2 is the id of the ticket loaded above.
        const QString expected = loaded
            ? AppRoutes::billPaymentLocation(OrderTotalView::totalText(s.order().state().items).mid(1), 2)
            : location;
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("chargeOrderButton")), Qt::LeftButton);
        // Without the permission the PIN page comes first. Leaving it with true is the
        // authorisation, and the charge then goes on to the payment by itself.
        if (!allowed) {
            QCOMPARE(s.router().location(), AppRoutes::pinCode);
            s.router().pop(true);
        }
        QCOMPARE(s.router().location(), expected);
        // A completed sale leaves a fresh order.
        s.router().pop(true);
        QVERIFY(s.order().state().items.isEmpty());
        QVERIFY(!s.order().state().hasTicket());
    }

    void cancellingAskedTicketTellsTheKitchenOnceConfirmed_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("status");
        QTest::newRow("allowed, accepted") << true << 200;
        QTest::newRow("authorised by PIN, accepted") << false << 200;
        QTest::newRow("allowed, refused") << true << 400;
    }

    // The kitchen may hear of a cancellation only once the back office has accepted it; otherwise
    // it would stop cooking for a ticket that still stands. A refusal therefore shows a toast,
    // tells the kitchen nothing and leaves the order whole.
    void cancellingAskedTicketTellsTheKitchenOnceConfirmed()
    {
        QFETCH(bool, allowed);
        QFETCH(int, status);
        Screen s;
        QTRY_VERIFY(s.ready());
        s.employee.deleteOpenTicketItems = allowed;
        if (status != 200)
            s.f.sim.simulator().setFault("PUT", "/tickets/{id}/cancel", SimFault::answer(status, {{"error", "No"}}));
        s.load(QStringLiteral("Mesa 4"));
        // A line the kitchen has never seen. The order now has four lines, but only the three sent
        // ones may be announced as cancelled.
        s.order().addItem(orderLine(s.f.seedArticle(5)));
        // Answers the confirmation for as long as it is in scope, so it has to exist before the
        // entry is chosen.
        ScopedDialogAnswer accept(DialogAnswer::accept);
        s.choose(PopUpMenuOption::cancelTicket);
        if (!allowed) {
            QCOMPARE(s.router().location(), AppRoutes::pinCode);
            // Nothing may be sent until the PIN has been given.
            QVERIFY(s.f.requestsTo("PUT", "/tickets/1/cancel").isEmpty());
            s.router().pop(true);
        }
        QTRY_COMPARE(s.f.requestsTo("PUT", "/tickets/1/cancel").size(), 1);
        if (status != 200) {
            QTRY_COMPARE(s.toast(), QStringLiteral("No"));
            QVERIFY(s.cancelled.isEmpty());
            // The three sent lines and the unsent one are all still there.
            QCOMPARE(s.order().state().items.size(), 4);
            return;
        }
        QTRY_COMPARE(s.snacks, QStringList{OrderOutcomeListener::kCancelledMessage});
        QCOMPARE(s.cancelled.size(), 1);
        // Only the three lines sent before, every one marked cancelled.
        const CancelledLinesOutcome& outcome = s.cancelled.first();
        QCOMPARE(outcome.ticket.id, 1);
        QCOMPARE(outcome.lines.size(), 3);
        for (const OrderItem& line : outcome.lines)
            QVERIFY(line.isCanceled && line.isReadOnly);
        QVERIFY(s.order().state().items.isEmpty());
        QVERIFY(!s.order().state().hasTicket());
    }

    // Popping the PIN page without a value means that nobody authorised the action. The
    // confirmation had already been accepted, yet the ticket must remain on the order and at the
    // back office.
    void leavingThePinDropsTheCancellation()
    {
        Screen s;
        QTRY_VERIFY(s.ready());
        s.load(QStringLiteral("Mesa 4"));
        ScopedDialogAnswer accept(DialogAnswer::accept);
        s.choose(PopUpMenuOption::cancelTicket);
        QCOMPARE(s.router().location(), AppRoutes::pinCode);
        s.router().pop();
        QCOMPARE(s.router().location(), AppRoutes::sale);
        QVERIFY(s.f.requestsTo("PUT", "/tickets/1/cancel").isEmpty());
        QVERIFY(s.order().state().hasTicket());
    }

    void deletingASentLineTellsTheKitchenOnlyOnceConfirmed_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("gone");
        QTest::newRow("accepted") << 200 << true;
        QTest::newRow("refused") << 400 << false;
    }

    // The seeded ticket has three sent lines. Once the delete is accepted two are left and the
    // kitchen hears of exactly the one removed; refused, the order keeps its three and the kitchen
    // hears nothing.
    void deletingASentLineTellsTheKitchenOnlyOnceConfirmed()
    {
        QFETCH(int, status);
        QFETCH(bool, gone);
        Screen s;
        QTRY_VERIFY(s.ready());
        s.employee.deleteOpenTicketItems = true;
        if (status != 200)
            s.f.sim.simulator().setFault("DELETE", "/tickets/items/{itemId}",
                                         SimFault::answer(status, {{"error", "No se puede eliminar"}}));
        s.load(QStringLiteral("Mesa 4"));
        const OrderItem first = s.order().state().items.first();
        SentOrderLineTile* tile = nullptr;
        QTRY_VERIFY((tile = s.visible<SentOrderLineTile>(QStringLiteral("sentOrderLineTile"))));
        QVERIFY(!tile->isPaneOpen());
        // The delete button sits in a pane that this button slides open, so deleting takes two
        // deliberate clicks.
        QTest::mouseClick(tile->findChild<QToolButton*>(QStringLiteral("sentLineSlideButton")), Qt::LeftButton);
        QVERIFY(tile->isPaneOpen());
        QTest::mouseClick(tile->findChild<QPushButton*>(QStringLiteral("deleteSentLineButton")), Qt::LeftButton);

        QTRY_COMPARE(s.f.requestsTo("DELETE", QStringLiteral("/tickets/items/%1").arg(first.id)).size(), 1);
        // The simulator knows of the request before the screen has dealt with the answer, so the
        // count above is not enough to go on.
        QTRY_VERIFY(s.order().state().deleteItemStatus != BlocDataStatus::loading);
        QCOMPARE(s.order().state().items.size(), gone ? 2 : 3);
        QCOMPARE(s.cancelled.size(), gone ? 1 : 0);
        if (gone) {
            QCOMPARE(s.cancelled.first().lines.size(), 1);
            QCOMPARE(s.cancelled.first().lines.first().id, first.id);
            QVERIFY(s.cancelled.first().lines.first().isCanceled);
            QCOMPARE(s.cancelled.first().ticket.id, 1);
        }
    }

    // While a sent line's delete runs, "Cobrar" and "Guardar" do nothing;
    // once it ends, the payment is of the ticket the back office holds.
    void aLineBeingDeletedHoldsChargeAndSave()
    {
        Screen s;
        QTRY_VERIFY(s.ready());
        s.employee.acceptPayments = true;
        s.employee.deleteOpenTicketItems = true;
        s.load(QStringLiteral("Mesa 4"));
        const QString before = s.router().location();
        const OrderItem first = s.order().state().items.first();
        const QString path = QStringLiteral("/tickets/items/%1").arg(first.id);
        // The request arrives but its answer is kept back, so the delete stays under way for as
        // long as the checks below need.
        s.f.sim.simulator().holdAnswers("DELETE", path);
        SentOrderLineTile* tile = nullptr;
        QTRY_VERIFY((tile = s.visible<SentOrderLineTile>(QStringLiteral("sentOrderLineTile"))));
        QTest::mouseClick(tile->findChild<QToolButton*>(QStringLiteral("sentLineSlideButton")), Qt::LeftButton);
        QTest::mouseClick(tile->findChild<QPushButton*>(QStringLiteral("deleteSentLineButton")), Qt::LeftButton);
        QTRY_COMPARE(s.f.sim.simulator().heldCount(), 1);

        // Held, the buttons stay where they are, disabled.
        auto* charge = s.app->findChild<QPushButton*>(QStringLiteral("chargeOrderButton"));
        auto* save = s.app->findChild<QPushButton*>(QStringLiteral("saveOrderButton"));
        QVERIFY(charge && save);
        QVERIFY(!charge->isEnabled());
        QVERIFY(!save->isEnabled());
        QTest::mouseClick(charge, Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);
        // The next lines check that something did not happen. The pause gives a request sent by
        // mistake time to show up first.
        QTest::qWait(50);
        QCOMPARE(s.router().location(), before);
        QVERIFY(s.f.requestsTo("PUT", "/tickets/1").isEmpty());
        QVERIFY(s.f.requestsTo("POST", "/tickets/items/1").isEmpty());

        s.f.sim.simulator().releaseHeld();
        QTRY_COMPARE(s.order().state().deleteItemStatus, BlocDataStatus::success);
        QCOMPARE(s.f.requestsTo("DELETE", path).size(), 1);
        QList<OrderItem> held;
        // The expected amount comes from the ticket as the back office now holds it, not from the
        // screen's own lines. A payment still counting the deleted line would differ.
        for (const TicketItem& item : Ticket::fromJson(s.f.backOfficeTicket(1)).items)
            held.append(OrderItem::fromTicketItem(item));
        QTRY_VERIFY(charge->isEnabled());
        QTest::mouseClick(charge, Qt::LeftButton);
        QCOMPARE(s.router().location(),
                 AppRoutes::billPaymentLocation(OrderTotalView::totalText(held).mid(1), 1));
        s.router().pop(true);
    }

    void tappingAnArticleOfTheCataloguePutsItOnTheOrder_data()
    {
        QTest::addColumn<bool>("fromPage");
        QTest::newRow("products browser") << false;
        QTest::newRow("quick-access page") << true;
    }

    // The same article is reached in two ways, from the products browser and from a page of
    // quick-access cells, and either tap must give one line.
    void tappingAnArticleOfTheCataloguePutsItOnTheOrder()
    {
        QFETCH(bool, fromPage);
        Screen screen(QSize(1024, 768), kOpenShift, false, true);
        Screen* s = &screen;
        const Article article = s->f.seedArticle(1);
        QTRY_VERIFY(s->ready());
        if (fromPage) {
            // The screen loaded its pages before this one was stored, so they are loaded once
            // more.
            storePageWithArticle(*s, article);
            runTask(s->page()->pages().loadPages());
        }
        QVERIFY(s->visible<CatalogPagesView>(QStringLiteral("catalogPages")));
        if (fromPage) {
            QTRY_VERIFY(s->visible<QWidget>(QStringLiteral("pageTab1")));
            QTest::mouseClick(s->visible<QWidget>(QStringLiteral("pageTab1")), Qt::LeftButton);
            CatalogCellTile* tile = nullptr;
            QTRY_VERIFY((tile = s->visible<CatalogCellTile>(QStringLiteral("catalogCell0"))));
            QTest::mouseClick(tile, Qt::LeftButton);
        } else {
            ProductsGridView* grid = nullptr;
            QTRY_VERIFY((grid = s->visible<ProductsGridView>(QStringLiteral("productsGrid")))
                        && !grid->articles().isEmpty());
            const qsizetype row = grid->articles().indexOf(article);
            QVERIFY(row >= 0);
            const QModelIndex index = grid->model()->index(int(row), 0);
            // The grid scrolls, and a click at the position of a row out of sight would miss it.
            grid->scrollTo(index);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        }
        QTRY_COMPARE(s->order().state().items.size(), 1);
        QCOMPARE(s->order().state().items.first().articleId, article.id);
    }

    // The catalogue and the order's lines scroll under a finger's drag; a
    // press that turns into a drag adds nothing, a tap (a slip of the finger
    // included) adds its article once.
    void aDragScrollsTheListsAndATapAddsOneLine_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("dragBy");
        QTest::addColumn<int>("linesAdded");
        QTest::addColumn<bool>("moves");
        // The distance is in pixels, upwards when negative. A slip of 4 is still a tap; 240 is a
        // scroll and must add nothing.
        QTest::newRow("a tap on a tile") << QStringLiteral("productsGrid") << 0 << 1 << false;
        QTest::newRow("a tap that slips a little") << QStringLiteral("productsGrid") << -4 << 1 << false;
        QTest::newRow("a drag that starts on a tile") << QStringLiteral("productsGrid") << -240 << 0 << true;
        QTest::newRow("a drag over the order's lines") << QStringLiteral("orderLinesView") << -240 << 0 << true;
    }
    void aDragScrollsTheListsAndATapAddsOneLine()
    {
        QFETCH(QString, list);
        QFETCH(int, dragBy);
        QFETCH(int, linesAdded);
        QFETCH(bool, moves);
        // A small window, so that the catalogue has more than it can show at once.
        Screen s(QSize(800, 600), kOpenShift, false, true);
        QTRY_VERIFY(s.ready());
        ProductsGridView* grid = nullptr;
        QTRY_VERIFY((grid = s.visible<ProductsGridView>(QStringLiteral("productsGrid"))) && !grid->articles().isEmpty());
        // The order's lines: more than the panel shows.
        if (list == QStringLiteral("orderLinesView")) {
            const QList<Article> articles = s.f.seedArticles();
            // Each article is a different one and so gets a row of its own; adding the same one
            // repeatedly would only raise a quantity.
            for (qsizetype i = 0; i < std::min<qsizetype>(articles.size(), 25); ++i)
                s.order().addItem(orderLine(articles.at(i)));
        }
        auto* area = s.visible<QAbstractScrollArea>(list);
        QVERIFY(area);
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        const qsizetype before = s.order().state().items.size();
        const int topBefore = area->verticalScrollBar()->value();
        // On a tile, or on a line, in the list's middle.
        QPoint from = area->viewport()->rect().center();
        // Moves the start to the centre of the tile found there, so that a slip of 4 pixels ends
        // on the same tile.
        if (area == grid)
            from = grid->visualRect(grid->indexAt(from)).center();
        fingerDrag(area->viewport(), from, QPoint(0, dragBy));
        const int topAfter = area->verticalScrollBar()->value();
        // A flick goes on scrolling after the finger has left. Stopping it keeps the list still
        // for the checks that follow.
        QScroller::scroller(area->viewport())->stop();
        // Dragging upwards moves the list towards its end, which raises the scroll bar's value.
        QCOMPARE(topAfter > topBefore, moves);
        QTRY_COMPARE(s.order().state().items.size(), before + linesAdded);
        // Nothing else answered the press: the sale screen is still there.
        QCOMPARE(s.router().location(), AppRoutes::sale);
    }

    void layoutEditingShowsTheHintBesideOrUnderTheBar_data()
    {
        // The hint stands beside the catalogue only when the window is both wide and high enough:
        // 700 is too narrow and 480 too low.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("beside");
        QTest::newRow("wide") << QSize(1024, 768) << true;
        QTest::newRow("narrow") << QSize(700, 900) << false;
        QTest::newRow("wide but low") << QSize(1000, 480) << false;
    }

    void layoutEditingShowsTheHintBesideOrUnderTheBar()
    {
        QFETCH(QSize, size);
        QFETCH(bool, beside);
        Screen s(size, kOpenShift, false, true);
        QTRY_VERIFY(s.ready());
        // An empty name looks the hint up by its type alone.
        QVERIFY(!s.visible<LayoutEditHint>({}));
        s.page()->pages().startEditing();
        QTRY_VERIFY(s.visible<LayoutEditHint>({}));
        // There is one hint for each place, and both exist whichever is shown; the lookup of
        // visible widgets picks the right one.
        QCOMPARE(s.app->findChildren<LayoutEditHint*>().size(), 2);
        // While the layout is edited, the order's summary gives up its place.
        QCOMPARE(s.visible<QFrame>(QStringLiteral("orderSummaryCard")) == nullptr, true);
        const QWidget* hint = s.visible<LayoutEditHint>({});
        const QWidget* catalogue = s.visible<QWidget>(QStringLiteral("catalogueArea"));
        // Both positions are taken in the window's coordinates, since the two widgets have
        // different parents. Under the bar the hint starts no further right than the catalogue
        // does.
        QCOMPARE(hint->mapTo(s.app.get(), QPoint()).x() > catalogue->mapTo(s.app.get(), QPoint()).x(), beside);
        s.page()->pages().finishEditing();
        QTRY_VERIFY(!s.visible<LayoutEditHint>({}));
    }

    // A take-away order too: the screens are told "COMER AQUI" whatever
    // the order's own method, the back office and the paper the order's.
    void aSavedTakeAwayTicketReachesTheKitchenScreenAndThePrinter()
    {
        LoopbackPrinter printer(LoopbackPrinter::Mode::record, QStringLiteral("127.0.91.2"), kPrinterPort);
        KitchenScreenListener kitchen;
        QVERIFY(kitchen.isListening());
        Screen s(QSize(1024, 768), kOpenShift, true);
        const Article article = s.f.seedArticle(1);
        // The printer and the kitchen screen both serve the article's category, so the single line
        // saved has to reach each of them.
        storeDevices(s, {orderPrinter(1, printer.address(), article.category)},
                     {KitchenDevice{1, QStringLiteral("Pantalla"), kitchen.address(), 1,
                                    {PrintingGroup{1, QStringLiteral("Cocina"), {article.category}}}}});
        QTRY_VERIFY(s.ready());
        s.order().addItem(orderLine(article).withQuantity(2));
        s.order().setOrderType(QStringLiteral("Para llevar"));
        saveAs(s, QStringLiteral("Mesa 9"));

        // The message goes out after the save, over a real connection, hence the wait.
        QTRY_COMPARE(kitchen.messages().size(), 1);
        const QJsonObject message = QJsonDocument::fromJson(kitchen.messages().first()).object();
        QCOMPARE(message.value("products").toArray().size(), 1);
        QCOMPARE(message.value("deliveryMethod").toString(), QStringLiteral("COMER AQUI"));
        QCOMPARE(kitchen.faults(), QStringList());
        const QList<SimRequest> posts = s.f.requestsTo("POST", "/tickets");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().jsonObject().value_or(QJsonObject()).value("deliveryMethod").toString(),
                 QStringLiteral("Para llevar"));
        QTRY_COMPARE(printer.jobs().size(), 1);
        // The job is a stream of bytes for the printer, so the name is looked for in it as UTF-8.
        QVERIFY(printer.jobs().first().contains(QStringLiteral("Mesa 9").toUtf8()));
        QVERIFY(printer.jobs().first().contains(QStringLiteral("Para llevar").toUtf8()));
    }

    // Both printers serve the article's category, so one order makes two jobs and both are
    // refused. The second failure has to join the page already open; a page for each would make
    // the waiter close them one by one.
    void twoFailedPrintsOpenTheFailurePageOnce()
    {
        LoopbackPrinter first(LoopbackPrinter::Mode::refuse, QStringLiteral("127.0.91.3"), kPrinterPort);
        LoopbackPrinter second(LoopbackPrinter::Mode::refuse, QStringLiteral("127.0.91.4"), kPrinterPort);
        Screen s(QSize(1024, 768), kOpenShift, true);
        const Article article = s.f.seedArticle(1);
        storeDevices(s, {orderPrinter(1, first.address(), article.category),
                         orderPrinter(2, second.address(), article.category)}, {});
        QTRY_VERIFY(s.ready());
        s.order().addItem(orderLine(article));
        saveAs(s, QStringLiteral("Mesa 2"));

        auto failed = s.registry.get<FailedPrints>();
        QTRY_COMPARE(failed->count(), 2);
        QTRY_COMPARE(s.router().location(), AppRoutes::printFailure);
        // Looks at all the locations the router holds, not just the top one.
        QCOMPARE(s.router().locations().count(AppRoutes::printFailure), 1);
    }

    // Once the page is left, what failed stays a touch away: the banner over
    // the sale screen and the drawer's entry, both with the number, until
    // nothing is left.
    void failedPrintsStayWithinReachAfterThePageIsLeft()
    {
        // An optional, because a working printer later takes this one's place at the same address.
        // emplace destroys the refusing one before it builds the next, which frees the address.
        std::optional<LoopbackPrinter> printer(std::in_place, LoopbackPrinter::Mode::refuse,
                                               QStringLiteral("127.0.91.5"), kPrinterPort);
        Screen s(QSize(1024, 768), kOpenShift, true);
        const Article article = s.f.seedArticle(1);
        storeDevices(s, {orderPrinter(1, printer->address(), article.category)}, {});
        QTRY_VERIFY(s.ready());
        // The banner is there from the start and only hidden, so the pointer serves for the whole
        // test.
        auto* banner = s.app->findChild<QWidget*>(QStringLiteral("failedPrintsBanner"));
        QVERIFY(banner && !banner->isVisible());
        s.order().addItem(orderLine(article));
        saveAs(s, QStringLiteral("Mesa 3"));
        QTRY_COMPARE(s.router().location(), AppRoutes::printFailure);

        // Leaving the page gives up nothing: the failed job is kept, and the banner now counts it.
        s.router().pop();
        QTRY_COMPARE(s.router().location(), AppRoutes::sale);
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(banner->findChild<QLabel*>(QStringLiteral("failedPrintsBannerText"))->text(),
                 FailedPrintsBanner::kText.arg(1));
        QTest::mouseClick(banner->findChild<QPushButton*>(QStringLiteral("failedPrintsBannerOpen")), Qt::LeftButton);
        QTRY_COMPARE(s.router().location(), AppRoutes::printFailure);
        s.router().pop();

        QTest::mouseClick(s.visible<QToolButton>(QStringLiteral("drawerButton")), Qt::LeftButton);
        auto* drawer = s.visible<AppDrawer>(QStringLiteral("appDrawer"));
        auto* entry = drawer->findChild<QPushButton*>(QStringLiteral("drawerFailedPrints"));
        QVERIFY(entry && entry->isVisible());
        QCOMPARE(entry->text(), AppDrawer::kFailedPrints.arg(1));
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_COMPARE(s.router().location(), AppRoutes::printFailure);

        // The printer is back: the retry prints it once, and both go.
        const quint16 port = printer->port();
        printer.emplace(LoopbackPrinter::Mode::record, QStringLiteral("127.0.91.5"), port);
        auto* retry = s.visible<QPushButton>(QStringLiteral("failedPrintRetry"));
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        // The queue rests after a job by the manual clock. Unless that is moved on, the retried
        // job could be left waiting.
        s.clock.advance(PrintJobQueues::kRestAfterJob);
        QTRY_COMPARE(printer->jobs().size(), 1);
        // With the last failure gone, the page closes by itself.
        QTRY_COMPARE(s.router().location(), AppRoutes::sale);
        QTRY_VERIFY(!banner->isVisible());
        QVERIFY(!entry->isVisible());
    }

    // What an earlier run could not print nor deliver is in the local store
    // when the terminal starts again: the page lists all of it at once, the
    // drawer leads back to it, and a retry of each row delivers it once.
    void aRestartListsWhatAnEarlierRunKept()
    {
        const QString printerAddress = QStringLiteral("127.0.91.6");
        // No one listens there at first, so the kitchen message cannot be delivered.
        const QString screenAddress = KitchenScreenListener::unusedAddress();
        std::optional<LoopbackPrinter> printer(std::in_place, LoopbackPrinter::Mode::refuse, printerAddress,
                                               kPrinterPort);
        // Declared outside the block below, because they carry what the earlier run stored over to
        // the second screen.
        BoxValue keptJobs;
        BoxValue keptMessages;
        QList<Printer> printers;
        QList<KitchenDevice> screens;
        {
            // The earlier run lives only inside this block. At its end the screen and its fixture
            // are destroyed, as when the terminal is closed.
            Screen earlier(QSize(1024, 768), kOpenShift, true);
            const Article article = earlier.f.seedArticle(1);
            printers = {orderPrinter(1, printerAddress, article.category)};
            screens = {KitchenDevice{1, QStringLiteral("Pantalla"), screenAddress, 1,
                                     {PrintingGroup{1, QStringLiteral("Cocina"), {article.category}}}}};
            storeDevices(earlier, printers, screens);
            QTRY_VERIFY(earlier.ready());
            earlier.order().addItem(orderLine(article));
            saveAs(earlier, QStringLiteral("Mesa 6"));
            // The print job and the kitchen message are counted together.
            QTRY_COMPARE(earlier.registry.get<FailedPrints>()->count(), 2);
            // The failures are written to the store in the background. Reading before both writes
            // have ended could find nothing there.
            const QFuture<void> jobsWritten = earlier.registry.get<PrintJobJournal>()->flushed();
            const QFuture<void> messagesWritten = earlier.registry.get<UndeliveredKitchenMessageList>()->flushed();
            QTRY_VERIFY(jobsWritten.isFinished() && messagesWritten.isFinished());
            keptJobs = runTask(earlier.f.store->loadLocal(StoredPrintJobJournal::kKey));
            keptMessages = runTask(earlier.f.store->loadLocal(UndeliveredKitchenMessageList::kKey));
        }
        // One entry in each list, kept under separate keys: the job for the printer and the
        // message for the kitchen screen.
        QCOMPARE(storedEntities<KeptPrintJobModel>(keptJobs).value_or(QList<KeptPrintJob>()).size(), 1);
        QCOMPARE(storedEntities<KeptKitchenMessageModel>(keptMessages).value_or(QList<KeptKitchenMessage>()).size(),
                 1);

        // The kept lists must be in the store before the controllers are created, so they are
        // written through the constructor and not after it.
        Screen s(QSize(1024, 768), kOpenShift, true, false, [&](LocalStore& store) {
            runTask(store.saveLocal(StoreKeys::printers, storedList<PrinterModel>(printers)));
            runTask(store.saveLocal(StoreKeys::kitchenDevices, storedList<KitchenDeviceModel>(screens)));
            runTask(store.saveLocal(StoredPrintJobJournal::kKey, keptJobs));
            runTask(store.saveLocal(UndeliveredKitchenMessageList::kKey, keptMessages));
        });
        // The titles are sorted because the order of the two rows is not what is tested.
        const auto rows = [&s] {
            QStringList titles;
            for (QLabel* title : s.router().currentPage()->findChildren<QLabel*>(QStringLiteral("failedPrintTitle")))
                titles << title->text();
            titles.sort();
            return titles;
        };
        const QStringList both{QStringLiteral("Comanda · Mesa 6"), QStringLiteral("Pantalla")};
        // Nothing was touched since the start: what was kept is enough to bring the page up.
        QTRY_COMPARE(s.router().location(), AppRoutes::printFailure);
        QTRY_COMPARE(rows(), both);

        s.router().pop();
        QTRY_COMPARE(s.router().location(), AppRoutes::sale);
        QToolButton* drawerButton = nullptr;
        QTRY_VERIFY((drawerButton = s.visible<QToolButton>(QStringLiteral("drawerButton"))));
        QTest::mouseClick(drawerButton, Qt::LeftButton);
        AppDrawer* drawer = nullptr;
        QTRY_VERIFY((drawer = s.visible<AppDrawer>(QStringLiteral("appDrawer"))));
        auto* entry = drawer->findChild<QPushButton*>(QStringLiteral("drawerFailedPrints"));
        QVERIFY(entry && entry->isVisible());
        QCOMPARE(entry->text(), AppDrawer::kFailedPrints.arg(2));
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_COMPARE(s.router().location(), AppRoutes::printFailure);
        QTRY_COMPARE(rows(), both);

        // Both are back: each row's retry delivers its own once.
        printer.emplace(LoopbackPrinter::Mode::record, printerAddress, kPrinterPort);
        // Listens on the very address that the kept message is meant for.
        KitchenScreenListener kitchen(KitchenScreenListener::Behaviour::record, screenAddress);
        QVERIFY(kitchen.isListening());
        auto* failed = s.registry.get<FailedPrints>().get();
        // Each round presses whichever retry is in sight, waits until one failure fewer is
        // counted, from 2 to 1 and then to 0, and only then goes on. It therefore does not matter
        // which row comes first.
        for (int left = 2; left > 0; --left) {
            QPushButton* retry = nullptr;
            QTRY_VERIFY((retry = s.visible<QPushButton>(QStringLiteral("failedPrintRetry"))) && retry->isEnabled());
            QTest::mouseClick(retry, Qt::LeftButton);
            s.clock.advance(PrintJobQueues::kRestAfterJob);
            QTRY_COMPARE(failed->count(), left - 1);
        }
        QTRY_COMPARE(printer->jobs().size(), 1);
        QVERIFY(printer->jobs().first().contains(QStringLiteral("Mesa 6").toUtf8()));
        QTRY_COMPARE(kitchen.messages().size(), 1);
        QCOMPARE(kitchen.faults(), QStringList());
        QTRY_COMPARE(s.router().location(), AppRoutes::sale);
        // A second delivery by mistake would come a little later, so the counts are taken again
        // after a pause.
        QTest::qWait(100);
        QCOMPARE(printer->jobs().size(), 1);
        // Both listeners were created after the failures, so their counts hold the retries alone:
        // one connection each.
        QCOMPARE(printer->connections(), 1);
        QCOMPARE(kitchen.connections(), 1);
        QCOMPARE(failed->count(), 0);
        QVERIFY(!entry->isVisible());
    }

    // The request goes straight to the printing controller, with an empty list of printers in the
    // store. The notice must come as a snack bar like the messages of a save.
    void aNoticeOfMissingPrintersShowsAsASnackBar()
    {
        Screen s(QSize(1024, 768), kOpenShift, true);
        storeDevices(s, {}, {});
        QTRY_VERIFY(s.ready());
        s.scope->read<PrintRequests>()->add(PrintRequestedEvent{PrintKitchenOrderEvent{}});
        QTRY_VERIFY(s.snacks.contains(PrintingController::kNoPrinters));
    }

    void aTapOnALongOrderLeavesTheOtherRowsInPlace_data()
    {
        // Whether the tapped line keeps its row, shown anew in place.
        QTest::addColumn<LongOrderTap>("tap");
        QTest::addColumn<bool>("keepsItsRow");
        // "Keeps its row" is about the widget, not the line. A new article has no row yet, the
        // last unit takes its row away, and an edit in the detail puts a newly built row in the
        // same place.
        QTest::newRow("a new article") << LongOrderTap::newArticle << false;
        QTest::newRow("the same article again") << LongOrderTap::sameArticle << true;
        QTest::newRow("plus on a row") << LongOrderTap::plus << true;
        QTest::newRow("minus on a row") << LongOrderTap::minus << true;
        QTest::newRow("the last unit of a row") << LongOrderTap::lastUnit << false;
        QTest::newRow("a row edited in the detail") << LongOrderTap::edited << false;
    }

    // Checks that one tap on a long order costs one row's work. It notes the row widgets before
    // the tap and works out what the list should be after it: a pointer where the same widget must
    // still stand, null where a new one must. It also counts paints, so a row that was kept but
    // needlessly drawn again is noticed too. At the end the last row is opened, to show that the
    // rows still know their own lines.
    void aTapOnALongOrderLeavesTheOtherRowsInPlace()
    {
        QFETCH(LongOrderTap, tap);
        QFETCH(bool, keepsItsRow);
        constexpr int kLines = 120;
        // In the middle, so that there are rows on both sides that must not change.
        constexpr int kTapped = 60;
        Screen s;
        // The test ends in the product's detail page, whose routes Screen does not add by itself.
        addProductEntryRoutes(s.router());
        QTRY_VERIFY(s.ready());
        // The tapped line starts with two units, so that a minus leaves one and the row remains.
        for (int i = 0; i < kLines; ++i)
            s.order().addItem(longOrderLine(i).withQuantity(i == kTapped ? 2 : 1));
        QTRY_COMPARE(lineRows(s).size(), kLines);
        const QList<QWidget*> before = lineRows(s);
        QWidget* tapped = before.at(kTapped);
        auto* lines = s.visible<OrderLinesView>(QStringLiteral("orderLinesView"));
        // The tapped row has to be in sight to be clicked, and the rows around it to be painted.
        lines->ensureWidgetVisible(tapped);
        const OrderItem line = s.order().state().items.at(kTapped);
        // Brings the line down to one unit, where the minus is replaced by the button that
        // deletes. This happens before the counting starts, so its own paints do not matter.
        if (tap == LongOrderTap::lastUnit) {
            s.order().decrementItem(line);
            QTRY_VERIFY(lineRows(s).at(kTapped)->findChild<QPushButton*>(QStringLiteral("decrementDeletesButton")));
        }
        QCoreApplication::processEvents();
        // From here on, the paints each row and the total receive.
        PaintCounter counter;
        QWidget* totalLabel = s.visible<QLabel>(QStringLiteral("orderTotal"));
        for (QWidget* row : lineRows(s))
            counter.watch(row);
        counter.watch(totalLabel);
        // Everything in sight painted once before the tap.
        lines->viewport()->update();
        QTRY_VERIFY(counter.paints(before.at(0)) > 0);
        QCoreApplication::processEvents();
        // Forgets the paints so far; what is counted from here on comes from the tap.
        counter.clear();

        QList<QWidget*> expected = before;
        if (!keepsItsRow)
            expected[kTapped] = nullptr;
        switch (tap) {
        case LongOrderTap::newArticle:
            s.order().addItem(longOrderLine(kLines));
            // Undoes the gap made above: a new article changes no existing row and adds one at the
            // end.
            expected = before;
            expected.append(nullptr);
            break;
        case LongOrderTap::sameArticle:
            // The same article falls on its existing line, which goes from two units to three.
            s.order().addItem(longOrderLine(kTapped));
            break;
        case LongOrderTap::plus:
            QTest::mouseClick(tapped->findChild<QPushButton*>(QStringLiteral("incrementButton")), Qt::LeftButton);
            break;
        case LongOrderTap::minus:
            QTest::mouseClick(tapped->findChild<QPushButton*>(QStringLiteral("decrementButton")), Qt::LeftButton);
            break;
        case LongOrderTap::lastUnit:
            QTest::mouseClick(tapped->findChild<QPushButton*>(QStringLiteral("decrementDeletesButton")),
                              Qt::LeftButton);
            expected = before;
            // The rows after the tapped one move up by one place but must be the same widgets.
            expected.removeAt(kTapped);
            break;
        case LongOrderTap::edited:
            // Uses the line as it was read before the tap, so only the comments differ and the
            // total stays the same.
            s.order().replaceItem(line.withComments(QStringLiteral("Sin cebolla")), kTapped);
            break;
        }

        // What the tap changed is painted (the total, which an edit of the
        // comments leaves as it was), and none of the rows before the tapped one.
        if (tap == LongOrderTap::edited)
            QTRY_VERIFY(lineRows(s).at(kTapped) != tapped);
        else
            QTRY_VERIFY(counter.paints(totalLabel) > 0);
        QCoreApplication::processEvents();
        // A line taken off shrinks the list, which Qt paints again in sight.
        const bool removed = tap == LongOrderTap::lastUnit;
        // The part of the list in view, in the list's own coordinates: a view 400 high scrolled
        // down by 1000 shows 1000 to 1399. Rows outside it would not be painted anyway and prove
        // nothing.
        const QRect inSight = lines->viewport()->rect().translated(0, lines->verticalScrollBar()->value());
        for (qsizetype i = 0; i < kTapped && !removed; ++i) {
            if (before.at(i)->geometry().intersects(inSight))
                QVERIFY2(counter.paints(before.at(i)) == 0,
                         qPrintable(QStringLiteral("row %1 was painted again").arg(i)));
        }

        const QList<OrderItem> items = s.order().state().items;
        QTRY_COMPARE(lineRows(s).size(), items.size());
        const QList<QWidget*> after = lineRows(s);
        QCOMPARE(after.size(), expected.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (expected.at(i))
                QVERIFY2(after.at(i) == expected.at(i), qPrintable(QStringLiteral("row %1 was built again").arg(i)));
            else
                QVERIFY2(!before.contains(after.at(i)), qPrintable(QStringLiteral("row %1 kept its old tile").arg(i)));
            QCOMPARE(after.at(i)->findChild<QLabel*>(QStringLiteral("lineAmount"))->text(),
                     formatShortestMoney(items.at(i).price * double(items.at(i).quantity)));
        }
        double total = 0;
        for (const OrderItem& item : items)
            total += item.price * double(item.quantity);
        QCOMPARE(s.visible<QLabel>(QStringLiteral("orderTotal"))->text(), formatShortestMoney(total));

        // The last row, moved or not, still edits its own line in the detail.
        const qsizetype last = items.size() - 1;
        s.visible<OrderLinesView>(QStringLiteral("orderLinesView"))->ensureWidgetVisible(after.at(last));
        // Near the row's corner, so that the press is meant for the row and not for one of its
        // buttons.
        QTest::mouseClick(after.at(last), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_COMPARE(s.router().location(), AppRoutes::productDetailLocation(true));
        // The detail page prepares itself for a while by the manual clock, and its fields are
        // waited for after that.
        s.clock.advance(ProductDetailController::kInitialisingTime);
        QPlainTextEdit* comments = nullptr;
        QTRY_VERIFY((comments = s.visible<QPlainTextEdit>(QStringLiteral("productDetailComments"))));
        QTest::keyClicks(comments, QStringLiteral("Sin sal"));
        s.visible<QAbstractButton>(QStringLiteral("productDetailConfirm"))->click();
        QTRY_COMPARE(s.order().state().items.at(last).comments, QStringLiteral("Sin sal"));
        QCOMPARE(s.order().state().items.size(), items.size());
        // The lines before the edited one must be equal to what they were.
        QCOMPARE(s.order().state().items.mid(0, last), items.mid(0, last));
    }

    void theBackgroundIsDrawnAgainOnlyForANewSizeOrScheme_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("drawnAgain");
        QTest::newRow("a paint") << QStringLiteral("paint") << false;
        QTest::newRow("a line on the order") << QStringLiteral("line") << false;
        QTest::newRow("a new size") << QStringLiteral("size") << true;
        QTest::newRow("the dark scheme") << QStringLiteral("scheme") << true;
    }

    // The background is drawn once into a picture and reused. A picture's cache key changes when
    // it is drawn anew, so comparing keys shows whether the work was repeated without looking at
    // any pixels.
    void theBackgroundIsDrawnAgainOnlyForANewSizeOrScheme()
    {
        QFETCH(QString, change);
        QFETCH(bool, drawnAgain);
        Screen s;
        QTRY_VERIFY(s.ready());
        auto* scaffold = s.page()->findChild<SaleScaffold*>();
        QVERIFY(scaffold->background().isValid());
        PaintCounter counter;
        counter.watch(scaffold);
        // repaint() paints at once, so the count can be checked on the next line.
        scaffold->repaint();
        QVERIFY(counter.paints(scaffold) > 0);
        const qint64 drawn = scaffold->background().picture(*scaffold).cacheKey();
        counter.clear();
        if (change == QStringLiteral("paint")) {
            scaffold->repaint();
        } else if (change == QStringLiteral("line")) {
            s.order().addItem(longOrderLine(1));
            QTRY_COMPARE(lineRows(s).size(), 1);
        } else if (change == QStringLiteral("size")) {
            scaffold->window()->resize(scaffold->window()->size() + QSize(40, 20));
        } else {
            QPalette dark = scaffold->palette();
            // A dark window colour in the palette is what makes the scheme a different one for the
            // scaffold.
            dark.setColor(QPalette::Window, QColor(0x1c, 0x1b, 0x1f));
            scaffold->setPalette(dark);
        }
        // Gives the scaffold a paint after the change in each case, so a picture that is due to be
        // redrawn has had its chance.
        scaffold->repaint();
        QVERIFY(counter.paints(scaffold) > 0);
        QCOMPARE(scaffold->background().picture(*scaffold).cacheKey() != drawn, drawnAgain);
    }

    void theSaleScreenIsBuiltBehindThePinPad_data()
    {
        // Where the PIN pad leads: the sale screen takes the page built
        // behind it; elsewhere the page is dropped.
        QTest::addColumn<QString>("next");
        QTest::newRow("the sale screen") << AppRoutes::sale;
        QTest::newRow("elsewhere") << AppRoutes::support;
    }

    // While the PIN pad is up, a sale page is built in advance, so that the screen appears without
    // delay after the PIN. The test finds that page, leaves the pad and checks what becomes of it.
    void theSaleScreenIsBuiltBehindThePinPad()
    {
        QFETCH(QString, next);
        Screen s;
        QTRY_VERIFY(s.ready());
        // Empty widgets do for the PIN pad and the support page: only the way through them matters
        // here.
        s.router().addRoute(AppRoutes::pinCode, [](const RouteRequest&) { return new QWidget; });
        s.router().addRoute(AppRoutes::support, [](const RouteRequest&) { return new QWidget; });
        s.router().go(AppRoutes::pinCode);
        QTRY_COMPARE(s.router().location(), AppRoutes::pinCode);
        // Becomes null by itself when the page is deleted, which is how the second row sees that
        // it was dropped.
        QPointer<SalePage> ahead;
        // The page built ahead has no parent yet, so it is found among the application's top-level
        // widgets and not inside the window.
        const auto built = [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* page = qobject_cast<SalePage*>(widget))
                    ahead = page;
            return !ahead.isNull();
        };
        QTRY_VERIFY(built());
        QVERIFY(!ahead->isVisible());
        s.router().go(next);
        QTRY_COMPARE(s.router().location(), next);
        if (next == AppRoutes::sale) {
            // It has to be the very same object; a second page built on arrival would make the
            // early one wasted work.
            QCOMPARE(s.page(), ahead.data());
            QTRY_VERIFY(s.ready());
        } else {
            QTRY_VERIFY(ahead.isNull());
        }
    }

    void theStepperCountsWholeUnitsUpToItsLimit_data()
    {
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("leftButton");
        QTest::addColumn<bool>("plusEnabled");
        // With one unit left the minus would empty the line, so a button that deletes stands in
        // its place.
        QTest::newRow("one") << qint64(1) << "decrementDeletesButton" << true;
        QTest::newRow("two") << qint64(2) << "decrementButton" << true;
        // At the limit the plus stays: a tap changes nothing and a toast says why.
        QTest::newRow("at the limit") << CurrentOrderController::kMaxQuantity << "decrementButton" << true;
    }

    void theStepperCountsWholeUnitsUpToItsLimit()
    {
        QFETCH(qint64, quantity);
        QFETCH(QString, leftButton);
        QFETCH(bool, plusEnabled);
        Screen s;
        QTRY_VERIFY(s.ready());
        s.order().addItem(orderLine(s.f.seedArticle(1)).withQuantity(quantity));
        QTRY_VERIFY(s.visible<QPushButton>(leftButton));
        auto* plus = s.visible<QPushButton>(QStringLiteral("incrementButton"));
        QCOMPARE(plus->isEnabled(), plusEnabled);
        // Goes to the controller itself, so the limit is seen to hold even without the button. One
        // becomes two, two becomes three, and the highest quantity stays as it is.
        s.order().incrementItem(s.order().state().items.first());
        QCOMPARE(s.order().state().items.first().quantity, std::min(quantity + 1, CurrentOrderController::kMaxQuantity));
    }

    // Taking off the only line's last unit ends the order as a whole: the customer goes with it
    // and does not pass to the next guest.
    void theLastUnitOfTheOnlyLineEmptiesTheOrder()
    {
        Screen s;
        QTRY_VERIFY(s.ready());
        s.order().setCustomer(Customer{5, QStringLiteral("Sr. Gómez")});
        s.order().addItem(orderLine(s.f.seedArticle(1)).withQuantity(2));
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("decrementButton")), Qt::LeftButton);
        // The second button appears only after the quantity has reached one, so it has to be
        // waited for.
        QTRY_VERIFY(s.visible<QPushButton>(QStringLiteral("decrementDeletesButton")));
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("decrementDeletesButton")), Qt::LeftButton);
        QVERIFY(s.order().state().items.isEmpty());
        QVERIFY(s.order().state().customer.isEmpty());
    }

    // A further unit of such an article might need other choices, so its line cannot be stepped,
    // only removed.
    void anArticleWithChoicesOnlyHasADeleteButton()
    {
        Screen s;
        QTRY_VERIFY(s.ready());
        s.order().addItem(orderLine(s.f.seedArticle(7)));
        QTRY_VERIFY(s.visible<QPushButton>(QStringLiteral("removeLineButton")));
        QVERIFY(!s.visible<QPushButton>(QStringLiteral("incrementButton")));
    }

    // The edges of the rule: 731 by 481 is just large enough for the column. One pixel less in
    // width, or in height, takes it away, however large the other side is.
    void theSummarySitsBesideTheCatalogueOnlyOnLargeWindows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("column");
        QTest::newRow("730 wide") << QSize(730, 768) << false;
        QTest::newRow("731 x 481") << QSize(731, 481) << true;
        QTest::newRow("1000 x 480") << QSize(1000, 480) << false;
    }

    void theSummarySitsBesideTheCatalogueOnlyOnLargeWindows()
    {
        QFETCH(QSize, size);
        QFETCH(bool, column);
        Screen s(size);
        QTRY_VERIFY(s.ready());
        QCOMPARE(s.visible<QWidget>(QStringLiteral("orderSummaryCard")) != nullptr, column);
    }

    void aNarrowWindowShowsTheFooterUnderTheBarAndTheSummaryAsAPage()
    {
        Screen s(QSize(600, 800));
        QTRY_VERIFY(s.ready());
        // With nothing on the order there is no footer; it comes with the first line.
        QVERIFY(!s.visible<QWidget>(QStringLiteral("belowOrderFooter")));
        s.order().addItem(orderLine(s.f.seedArticle(1)));
        QTRY_VERIFY(s.visible<QWidget>(QStringLiteral("belowOrderFooter")));
        QTest::mouseClick(s.visible<QWidget>(QStringLiteral("orderPanelHeader")), Qt::LeftButton);
        QTRY_VERIFY(s.visible<QWidget>(QStringLiteral("orderSummaryDialog")));

        // Saving a new order from it closes the save dialog and the summary.
        auto* summary = s.visible<QWidget>(QStringLiteral("orderSummaryDialog"));
        // Looked up within the summary, as the footer behind it may have a save button too.
        QTest::mouseClick(summary->findChild<QPushButton*>(QStringLiteral("saveOrderButton")), Qt::LeftButton);
        SaveTicketDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = s.visible<SaveTicketDialog>(QStringLiteral("saveTicketDialog"))));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveTicketButton")), Qt::LeftButton);
        QTRY_COMPARE(s.snacks, QStringList{OrderOutcomeListener::kSavedMessage});
        QTRY_VERIFY(!s.visible<SaveTicketDialog>(QStringLiteral("saveTicketDialog")));
        QTRY_VERIFY(!s.visible<QWidget>(QStringLiteral("orderSummaryDialog")));
    }

    // The parts lie side by side only in a window that is both wide and short. At 700 wide it is
    // too narrow, and at 450 high no longer short, so the total goes below the lines.
    void theSummaryLaysItsPartsSideBySideOnWideShortWindows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("inDialog");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("wide and short") << QSize(1000, 400) << true << true;
        QTest::newRow("narrow and short") << QSize(700, 400) << true << false;
        // Neither short nor tall enough for the column: the header still opens it.
        QTest::newRow("wide, 450 high") << QSize(1000, 450) << true << false;
        QTest::newRow("narrow and tall") << QSize(700, 900) << true << false;
        QTest::newRow("large") << QSize(1000, 800) << false << false;
    }

    // Where the column does not fit, the summary has to be opened from the header first; on the
    // large window it is already there as a card.
    void theSummaryLaysItsPartsSideBySideOnWideShortWindows()
    {
        QFETCH(QSize, size);
        QFETCH(bool, inDialog);
        QFETCH(bool, sideBySide);
        Screen s(size);
        QTRY_VERIFY(s.ready());
        s.order().addItem(orderLine(s.f.seedArticle(1)));
        QWidget* summary = nullptr;
        if (inDialog) {
            QTest::mouseClick(s.visible<QWidget>(QStringLiteral("orderPanelHeader")), Qt::LeftButton);
            QTRY_VERIFY((summary = s.visible<QWidget>(QStringLiteral("orderSummaryDialog"))));
        } else {
            QTRY_VERIFY((summary = s.visible<QWidget>(QStringLiteral("orderSummaryCard"))));
        }
        QWidget* lines = summary->findChild<QWidget*>(QStringLiteral("orderSummaryLines"));
        QWidget* total = summary->findChild<QWidget*>(QStringLiteral("orderTotalView"));
        QVERIFY(lines && total);
        QTRY_VERIFY(total->isVisible());
        // Both corners are measured from the summary's own, so they can be compared whatever the
        // widgets lie in.
        const QPoint linesAt = lines->mapTo(summary, QPoint(0, 0));
        const QPoint totalAt = total->mapTo(summary, QPoint(0, 0));
        if (sideBySide) {
            // The total begins where the lines end or further right; in the other arrangement the
            // same holds from top to bottom.
            QVERIFY(totalAt.x() >= linesAt.x() + lines->width());
            // Two parts of equal width.
            QVERIFY(qAbs(total->width() - lines->width()) <= 2);
        } else {
            QVERIFY(totalAt.y() >= linesAt.y() + lines->height());
            QCOMPARE(totalAt.x(), linesAt.x());
        }

        // The window changing its size rearranges an open summary.
        if (inDialog && sideBySide) {
            // The dialog opened at 1000 by 400 stays open while the window grows to 800 high, and
            // its total has to move below the lines.
            s.app->resize(1000, 800);
            QTRY_VERIFY(total->mapTo(summary, QPoint(0, 0)).y() >= lines->mapTo(summary, QPoint(0, 0)).y() + lines->height());
        }
    }

    // Shift 0 is treated like no shift: both put the closed shift's view where the catalogue would
    // be.
    void theShiftDecidesWhatTakesTheCataloguesPlace_data()
    {
        QTest::addColumn<std::optional<qint64>>("shift");
        QTest::addColumn<QString>("shown");
        QTest::newRow("open shift") << std::optional<qint64>(kOpenShift) << "catalogueContent";
        QTest::newRow("shift 0") << std::optional<qint64>(0) << "shiftClosedContent";
        QTest::newRow("no shift") << std::optional<qint64>() << "shiftClosedContent";
    }

    void theShiftDecidesWhatTakesTheCataloguesPlace()
    {
        QFETCH(std::optional<qint64>, shift);
        QFETCH(QString, shown);
        Screen s({1024, 768}, shift);
        QTRY_VERIFY(s.ready());
        QTRY_VERIFY(s.visible<QWidget>(shown));
        QVERIFY(s.visible<QWidget>(QStringLiteral("catalogueArea")));
        // With the shift closed the header ignores taps: the open tickets do not open.
        QTest::mouseClick(s.visible<QWidget>(QStringLiteral("orderPanelHeader")), Qt::LeftButton);
        // The order is empty here, so a tap on the header leads to the open tickets. With a line
        // on the order the same tap opens the summary, as on a narrow window.
        QCOMPARE(s.router().location(), shown == "catalogueContent" ? AppRoutes::tickets : AppRoutes::sale);
    }

    void theDrawerLeadsToItsScreensAskingWhereNeeded_data()
    {
        // The PIN's result is what its page is left with: true authorises, while an empty value is
        // the same as walking away. The shift and the support page ask for nothing, so their value
        // is not used.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QVariant>("pinResult");
        QTest::addColumn<QString>("location");
        QTest::newRow("shift") << "drawerShift" << false << QVariant() << AppRoutes::shift;
        QTest::newRow("support") << "drawerSupport" << false << QVariant() << AppRoutes::support;
        QTest::newRow("receipts, allowed") << "drawerReceipts" << true << QVariant() << AppRoutes::receipts;
        QTest::newRow("receipts, authorised") << "drawerReceipts" << false << QVariant(true) << AppRoutes::receipts;
        QTest::newRow("receipts, PIN left") << "drawerReceipts" << false << QVariant() << AppRoutes::sale;
        QTest::newRow("settings, authorised") << "drawerSettings" << false << QVariant(true) << AppRoutes::settings;
        QTest::newRow("settings, PIN left") << "drawerSettings" << false << QVariant() << AppRoutes::sale;
        QTest::newRow("unclosed sales, PIN left") << "drawerUnclosedSales" << false << QVariant() << AppRoutes::sale;
    }

    void theDrawerLeadsToItsScreensAskingWhereNeeded()
    {
        QFETCH(QString, entry);
        QFETCH(bool, allowed);
        QFETCH(QVariant, pinResult);
        QFETCH(QString, location);
        Screen s;
        QTRY_VERIFY(s.ready());
        // One flag sets the permissions for all the guarded entries, so each row tests its own
        // entry and not a mixture.
        s.employee.viewAllReceipts = allowed;
        s.employee.modifySettings = allowed;
        s.employee.acceptPayments = allowed;
        QTest::mouseClick(s.visible<QToolButton>(QStringLiteral("drawerButton")), Qt::LeftButton);
        auto* drawer = s.visible<AppDrawer>(QStringLiteral("appDrawer"));
        QVERIFY(drawer);
        QCOMPARE(drawer->findChild<QLabel*>(QStringLiteral("drawerEmployee"))->text(), s.employee.name);
        QCOMPARE(drawer->findChild<QLabel*>(QStringLiteral("drawerTpv"))->text(), QStringLiteral("Caja principal"));
        QTest::mouseClick(drawer->findChild<QPushButton*>(entry), Qt::LeftButton);
        const bool guarded = entry == "drawerReceipts" || entry == "drawerSettings" || entry == "drawerUnclosedSales";
        // Walking away from the PIN must lead back to the sale, and true on to the page that was
        // asked for.
        if (guarded && !allowed) {
            QCOMPARE(s.router().location(), AppRoutes::pinCode);
            s.router().pop(pinResult);
        }
        QCOMPARE(s.router().location(), location);
    }

    // A terminal put aside and taken up again may be in other hands, so coming back from the
    // minimised state leads to the PIN page without any tap.
    void minimisingAndRestoringAsksForThePinAgain()
    {
        Screen s;
        QTRY_VERIFY(s.ready());
        s.app->setWindowState(Qt::WindowMinimized);
        s.app->setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(s.router().location(), AppRoutes::pinCode);
    }

    // While a loaded ticket is saved, the order holds still: whatever the
    // waiter tries meanwhile neither changes what the save carries nor sends
    // it again, and the lines saved reach the kitchen once.
    void aLoadedTicketsSaveHoldsTheOrderStill_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("act");
        // Three ways to start a save times four things to try meanwhile: twelve rows.
        for (const QString start : {"Guardar", "printBill", "reprintOrder"}) {
            for (const QString act : {"tap an article", "step a line", "open the menu", "charge"})
                QTest::newRow(qPrintable(start + QStringLiteral(", ") + act)) << start << act;
        }
    }

    void aLoadedTicketsSaveHoldsTheOrderStill()
    {
        QFETCH(QString, start);
        QFETCH(QString, act);
        Screen s(QSize(1024, 768), kOpenShift, false, true);
        // With the permission to take payments, charging would not stop at a PIN page; if nothing
        // happens, it is because the button is held. The other permission enables the reprint
        // entry.
        s.employee = employeeWith({RolePermission::reprintReceipts, RolePermission::acceptPayments});
        s.printers = {kitchenPrinter()};
        QTRY_VERIFY(s.ready());
        s.load(QStringLiteral("Sr. Gómez"));
        const Article article = s.f.seedArticle(4);
        s.order().addItem(orderLine(article));
        // A copy to compare with after the tap, and to count the lines that the kitchen is told
        // of.
        const QList<OrderItem> lines = s.order().state().items;
        // A loaded ticket's save begins with this request. Holding its answer keeps the save open
        // before the new line is sent.
        s.f.sim.simulator().holdAnswers("PUT", "/tickets/{id}");

        // Printing the bill and reprinting the order both save the ticket first, so they must hold
        // the order just as the button does.
        if (start == "Guardar")
            QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("saveOrderButton")), Qt::LeftButton);
        else
            s.choose(start == "printBill" ? PopUpMenuOption::printBill : PopUpMenuOption::reprintOrder);
        QTRY_COMPARE(s.f.sim.simulator().heldCount(), 1);
        // The progress takes the save button's place, so there is nothing left to press twice.
        QVERIFY(s.visible<QWidget>(QStringLiteral("saveOrderProgress")));
        QVERIFY(!s.visible<QPushButton>(QStringLiteral("saveOrderButton")));

        if (act == "tap an article") {
            ProductsGridView* grid = nullptr;
            QTRY_VERIFY((grid = s.visible<ProductsGridView>(QStringLiteral("productsGrid")))
                        && !grid->articles().isEmpty());
            // The click below is sent all the same, to show that a disabled grid really ignores
            // it.
            QVERIFY(!grid->isEnabled());
            const QModelIndex index = grid->model()->index(int(grid->articles().indexOf(article)), 0);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        } else if (act == "step a line") {
            auto* plus = s.visible<QPushButton>(QStringLiteral("incrementButton"));
            QVERIFY(plus && !plus->isEnabled());
            QTest::mouseClick(plus, Qt::LeftButton);
        } else if (act == "open the menu") {
            auto* menu = s.visible<QToolButton>(QStringLiteral("orderMenuButton"));
            QVERIFY(!menu->isEnabled());
            QTest::mouseClick(menu, Qt::LeftButton);
            QVERIFY(!menu->menu()->isVisible());
        } else {
            auto* charge = s.app->findChild<QPushButton*>(QStringLiteral("chargeOrderButton"));
            QVERIFY(!charge->isEnabled());
            QTest::mouseClick(charge, Qt::LeftButton);
            QCOMPARE(s.router().location(), AppRoutes::sale);
        }
        QCOMPARE(s.order().state().items, lines);

        s.f.sim.simulator().releaseHeld();
        QTRY_COMPARE(s.snacks, QStringList{OrderOutcomeListener::kSavedMessage});
        // One update of the ticket and one request for its new line: neither the wait nor the tap
        // sent anything again.
        QCOMPARE(s.f.requestsTo("PUT", "/tickets/2").size(), 1);
        const QList<SimRequest> added = s.f.requestsTo("POST", "/tickets/items/2");
        QCOMPARE(added.size(), 1);
        const QJsonArray items = added.first().jsonObject().value().value("items").toArray();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).toObject().value("articleId").toInteger(), article.id);
        QCOMPARE(s.saved.size(), 1);
        // The outcome holds all the lines of the ticket, although only one of them was posted.
        QCOMPARE(s.saved.first().linesWithIds.size(), lines.size());
        // A fresh order, and the screen is free again.
        QVERIFY(s.order().state().items.isEmpty());
        QVERIFY(s.visible<QToolButton>(QStringLiteral("orderMenuButton"))->isEnabled());
        QVERIFY(s.visible<QWidget>(QStringLiteral("catalogueArea"))->isEnabled());
    }

    // The save dialog of a new order holds its texts still and stays open
    // until the save has ended, whatever is typed or pressed meanwhile.
    void theSaveDialogHoldsStillUntilTheSaveEnds_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<bool>("refused");
        // Four acts, each with a save that succeeds and one that is refused: eight rows.
        for (const bool refused : {false, true}) {
            const QString outcome = refused ? QStringLiteral(", refused") : QStringLiteral(", saved");
            for (const QString act : {"type a comment", "type a name", "press Escape", "press Cancel"})
                QTest::newRow(qPrintable(act + outcome)) << act << refused;
        }
    }

    void theSaveDialogHoldsStillUntilTheSaveEnds()
    {
        QFETCH(QString, act);
        QFETCH(bool, refused);
        Screen s;
        QTRY_VERIFY(s.ready());
        s.order().addItem(orderLine(s.f.seedArticle(1)));
        // Has to be in place before the save starts, or the answer could arrive before anything is
        // tried.
        s.f.sim.simulator().holdAnswers("POST", "/tickets");
        saveAs(s, QStringLiteral("Mesa 9"));
        SaveTicketDialog* dialog = s.visible<SaveTicketDialog>(QStringLiteral("saveTicketDialog"));
        QTRY_COMPARE(s.f.sim.simulator().heldCount(), 1);
        auto* comment = dialog->findChild<QPlainTextEdit*>(QStringLiteral("ticketCommentField"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("ticketNameField"));
        QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("saveTicketProgress"))->isVisible());

        if (act == "type a comment") {
            QTest::keyClicks(comment, QStringLiteral("x"));
        } else if (act == "type a name") {
            QTest::keyClicks(name, QStringLiteral("x"));
        } else if (act == "press Escape") {
            // Escape closes a dialog by default in Qt, so the dialog has to refuse it on its own
            // while the save runs.
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"));
            QVERIFY(cancel && !cancel->isEnabled());
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
        // Whatever was tried, the texts are those that were sent, the save is still running and
        // the dialog is still open.
        QCOMPARE(comment->toPlainText(), QString());
        QCOMPARE(name->text(), QStringLiteral("Mesa 9"));
        QCOMPARE(s.order().state().saveStatus, SendFormStatus::submitting);
        QVERIFY(dialog->isVisible());

        // The refusal is set up while the request is already held; the held request gets it on
        // release, so the same steps serve both outcomes.
        if (refused)
            s.f.sim.simulator().setFault("POST", "/tickets", SimFault::answer(500, {{"error", "Sin conexión al servidor"}}));
        s.f.sim.simulator().releaseHeld();
        // One request in total, so none of the acts started a second save.
        QCOMPARE(s.f.requestsTo("POST", "/tickets").size(), 1);
        // After a refusal the dialog is the way to try again: it stays open, its fields can be
        // edited, the save button is back and the line is still on the order.
        if (refused) {
            QTRY_COMPARE(s.toast(), QStringLiteral("Sin conexión al servidor"));
            QVERIFY(dialog->isVisible());
            QVERIFY(comment->isEnabled());
            QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("saveTicketButton"))->isVisible());
            QCOMPARE(s.order().state().items.size(), 1);
            QVERIFY(s.saved.isEmpty());
        } else {
            QTRY_COMPARE(s.snacks, QStringList{OrderOutcomeListener::kSavedMessage});
            QTRY_VERIFY(!s.visible<SaveTicketDialog>(QStringLiteral("saveTicketDialog")));
            QCOMPARE(s.saved.size(), 1);
        }
    }
};

QTEST_MAIN(TestSaleScreen)
#include "test_sale_screen.moc"
