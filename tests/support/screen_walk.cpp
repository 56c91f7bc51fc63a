/*
 * Drives the application window through a scripted working day against a simulated back office,
 * stopping at each screen so that a visitor can look at it. Parts holds the simulator, the home
 * folder and the application; run() checks that the simulator is up and hands over to walk(). That
 * method starts the window and then goes on in a rhythm of input, reach() to wait for the result
 * and show() to call the visitor. Steps build on earlier ones: the cash flow needs the shift
 * opened before, and the split and the payment need the ticket loaded from the list. settle()
 * clears away failed-print pages between steps.
 */
#include "support/screen_walk.h"

#include "app/root_view.h"
#include "backoffice_simulator.h"
#include "core/state/app_scope.h"
#include "features/sales/presentation/catalogue/products_grid_view.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/sales/presentation/screen/order_menu_button.h"
#include "features/sales/presentation/screen/sale_page.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/settings/presentation/configuration_controller.h"
#include "model/enums/pop_up_menu_option.h"
#include "support/run_task.h"
#include "support/session_harness.h"
#include "support/simulator_fixture.h"
#include "support/temp_home.h"
#include "support/screen_lookup.h"
#include "ui/messages/snack_bar.h"
#include "ui/messages/top_banner_host.h"
#include "ui/messages/top_banner_view.h"
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>

namespace {

// The walk types these as an operator would, so the account must exist in the simulator's default
// seed file, which Parts loads, and not in SessionHarness::seed().
const QString kEmail = QStringLiteral("demo@cazuela.mx");
const QString kPassword = QStringLiteral("demo1234");
// Entered twice, after the download and after locking, one click per digit on buttons named pinKey
// plus the digit.
const QString kAdminPin = QStringLiteral("1234");

// Demo articles: a plain one, one with variants and options, one by weight.
constexpr qint64 kGuacamole = 1;
constexpr qint64 kSopes = 3;
constexpr qint64 kEsquites = 4;
// Tapping this article has to open the product detail and the next one the number pad, while the
// three above have to land on the order directly.
constexpr qint64 kCafeAmericano = 40;
constexpr qint64 kCarnitasPorKilo = 53;
// The demo's open ticket the walk loads, splits and charges.
constexpr qint64 kChargedTicket = 1;

// Adds whole pieces until the text is long enough and then cuts it, so the result has exactly
// `length` characters. `piece` must not be empty, or the loop would not end.
QString repeatedTo(const QString& piece, int length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

// Shifts made here differ only in id, times and folio. The start serves as creation time too, and
// money is written as decimal text.
QJsonObject closedShift(qint64 id, const char* start, const char* end, int folio)
{
    return {{"id", id},           {"restaurantId", 1},     {"tpvId", 1},          {"employeeId", 1},
            {"startAmount", "500.00"}, {"endAmount", "500.00"}, {"cashAmount", "1250.00"}, {"cardAmount", "830.00"},
            {"status", "CLOSED"}, {"startTime", start},    {"endTime", end},      {"createdAt", start},
            {"employeeClosedId", 1}, {"folio", folio},     {"amounts", QJsonArray{}}};
}

} // namespace

struct ScreenWalk::Parts {
    // Runs after sim, home and app have been built but before walk() starts the window, so the
    // application's first requests already meet the changed seed. With no seed read, nothing is
    // loaded here.
    Parts()
    {
        std::optional<QJsonObject> seed = BackOfficeSimulator::readSeed(BackOfficeSimulator::defaultSeedPath());
        if (seed) {
            QJsonArray customers = seed->value(QStringLiteral("customers")).toArray();
            // The id is tied to the walk: it waits for a widget named customerCard900 on the
            // customers page.
            customers.append(QJsonObject{{"id", 900},
                                         {"name", ScreenWalk::longCustomerName()},
                                         {"code", "C-0900"},
                                         {"phoneNumber", "55 9999 0000"},
                                         {"email", "nombre.largo@correo.mx"},
                                         {"address", "Calle Larga 1"},
                                         {"postalCode", "03100"},
                                         {"city", "Ciudad de México"},
                                         {"state", "CDMX"},
                                         {"comments", ""}});
            // toArray() gave a copy, so the longer array has to be put back into the seed.
            seed->insert(QStringLiteral("customers"), customers);
            // Two closed shifts of the terminal, one of them past midnight.
            QJsonArray shifts = seed->value(QStringLiteral("shifts")).toArray();
            // Lasts 16 and a half hours. In a zone six hours behind UTC it runs from 08:00 to
            // 00:30, so it passes midnight in local time as well.
            shifts.append(closedShift(1, "2026-12-14T14:00:00Z", "2026-12-15T06:30:00Z", 1));
            // Nine and a half hours that begin and end on the same day, in UTC as well as six
            // hours behind it.
            shifts.append(closedShift(2, "2026-12-15T14:00:00Z", "2026-12-15T23:30:00Z", 2));
            seed->insert(QStringLiteral("shifts"), shifts);
            // The ticket the walk charges: one of each line, without
            // options, so that the payment's lines, which show a line's unit
            // price, add up to the total it shows.
            QJsonArray tickets = seed->value(QStringLiteral("tickets")).toArray();
            for (qsizetype i = 0; i < tickets.size(); ++i) {
                // Each level is a copy again, so a change is written back on the way out: item
                // into items, items into ticket, ticket into tickets, tickets into the seed.
                QJsonObject ticket = tickets.at(i).toObject();
                if (ticket.value(QStringLiteral("id")).toInteger() != kChargedTicket)
                    continue;
                QJsonArray items = ticket.value(QStringLiteral("items")).toArray();
                for (qsizetype j = 0; j < items.size(); ++j) {
                    QJsonObject item = items.at(j).toObject();
                    item.insert(QStringLiteral("quantity"), QStringLiteral("1"));
                    item.insert(QStringLiteral("modifiers"), QJsonArray{});
                    items.replace(j, item);
                }
                ticket.insert(QStringLiteral("items"), items);
                tickets.replace(i, ticket);
            }
            seed->insert(QStringLiteral("tickets"), tickets);
            // The simulator takes the seed as a whole, so this comes after the last change to it.
            sim.simulator().loadSeed(*seed);
        }
    }

    // The order of these members matters: app is built from sim and home, so it is declared after
    // them and destroyed before them.
    SimulatorFixture sim;
    TempHome home;
    SessionHarness app{sim, home.filePath(QStringLiteral("localData"))};
};

// No window exists yet: walk() makes it. picture() and shownWindows() therefore belong in the
// visitor or after a run.
ScreenWalk::ScreenWalk(QSize size, bool lightTheme)
    : m_parts(std::make_unique<Parts>()), m_size(size), m_lightTheme(lightTheme)
{
}

// Defined here, where Parts is a complete type, because unique_ptr needs that to delete it.
ScreenWalk::~ScreenWalk() = default;

// The phrase has 29 characters: 345 repeats make 10005, and the last five are cut off.
QString ScreenWalk::longCustomerName()
{
    return repeatedTo(QStringLiteral("Nombre larguísimo de cliente "), 10000);
}

// The phrase has 54 characters: 12 repeats make 648, cut to 600.
QString ScreenWalk::longComment()
{
    return repeatedTo(QStringLiteral("Pago al proveedor de tortillas y verduras del mercado "), 600);
}

// The main window comes first, then the other visible windows in the order Qt lists them, which is
// not necessarily the order in which they are stacked.
QList<QWidget*> ScreenWalk::shownWindows() const
{
    QList<QWidget*> shown;
    QWidget* root = &m_parts->app.window();
    shown << root;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // isAncestorOf() looks only within one window, so for a dialog or a menu it is the parent
        // check that lets it in. A top-level widget without a parent is left out.
        if (top != root && top->isVisible() && top->window() == top && (root->isAncestorOf(top) || top->parentWidget()))
            shown << top;
    }
    return shown;
}

// Grabbing a widget leaves out child windows, so each dialog or menu is grabbed by itself and
// painted over the main window's image. The image keeps the main window's size, and what reaches
// beyond its edges is cut off.
QImage ScreenWalk::picture() const
{
    QWidget* root = &m_parts->app.window();
    QImage image = root->grab().toImage();
    QPainter painter(&image);
    const QPoint origin = root->mapToGlobal(QPoint(0, 0));
    for (QWidget* top : shownWindows()) {
        if (top == root)
            continue;
        // Global positions turn into positions in the image: with the main window at (100, 50), a
        // dialog at (300, 200) is drawn at (200, 150).
        painter.drawPixmap(top->mapToGlobal(QPoint(0, 0)) - origin, top->grab());
    }
    // Painting has to end before the image is handed to the caller.
    painter.end();
    return image;
}

// Polls `done` while events are processed, until it holds or the time is up. It may run many
// times, so callers also use it to fetch the widget they need next into a captured pointer. The
// failure text names the goal and the router's location, so the router must exist by then.
bool ScreenWalk::reach(const QString& what, const std::function<bool()>& done, int timeoutMs)
{
    if (QTest::qWaitFor(done, timeoutMs))
        return true;
    m_error = QStringLiteral("No se llegó a: %1 (en %2)").arg(what, m_parts->app.router().location());
    return false;
}

void ScreenWalk::show(const QString& name)
{
    // Let layouts, elisions and loads that are already answered land.
    QTest::qWait(150);
    // The pointer rests in the window's corner: no button shows as hovered.
    QWidget& window = m_parts->app.window();
    QTest::mouseMove(&window, QPoint(window.width() - 2, window.height() - 2));
    // Recorded before the visitor runs, so visited() already ends with the current screen during
    // the call.
    m_visited << name;
    // Calling an empty std::function would throw, so a walk without a visitor just goes through
    // the screens.
    if (m_visit)
        m_visit(name);
    // A message belongs to the screen that showed it, not to the next ones.
    hideCurrentSnackBar(&window);
}

// A print that did not reach its printer opens the failed-print page over
// whatever is shown: it is visited the first time and put away.
void ScreenWalk::settle()
{
    AppRouter& router = m_parts->app.router();
    // A print may fail a little after the step that caused it, so its page gets time to open.
    QTest::qWait(200);
    // A loop, because another failed-print page may lie under the one just closed or open during
    // the short wait.
    while (router.location() == AppRoutes::printFailure) {
        // walk() looks for the same name at its end to decide whether the page still has to be
        // visited.
        if (!m_visited.contains(QStringLiteral("impresiones-fallidas")))
            show(QStringLiteral("impresiones-fallidas"));
        router.pop();
        QTest::qWait(100);
    }
}

// Stops before any window is made when the simulator is not ready. Visited names are not cleared
// here, so a second run on the same object would add to the list.
bool ScreenWalk::run(const Visitor& visit)
{
    m_visit = visit;
    if (!m_parts->sim.isReady()) {
        m_error = QStringLiteral("El simulador no arrancó");
        return false;
    }
    return walk();
}

// The dark scheme is chosen as the settings screen chooses it, before the
// first screen, and the walk waits until the change of scheme has ended.
bool ScreenWalk::chooseScheme()
{
    auto* app = qobject_cast<PosApp*>(&m_parts->app.window());
    if (!app) {
        m_error = QStringLiteral("La ventana no es la vista raíz");
        return false;
    }
    // The controller offers a toggle and not a choice of scheme, so the comparison must come
    // first: toggling a window that already matches would give the opposite scheme.
    if (app->isLightTheme() == m_lightTheme)
        return true;
    std::shared_ptr<ConfigurationController> configuration = appScopeOf(*app)->read<ConfigurationController>();
    runTask(configuration->toggleTheme());
    // The wait asks the window and not the controller, since it is the window that gets pictured.
    if (!reach(QStringLiteral("esquema de color"), [&] { return app->isLightTheme() == m_lightTheme; }))
        return false;
    // The change of scheme is animated.
    QTest::qWait(400);
    return true;
}

// One long script, left at the first step that fails, so that no later step acts on a screen that
// never came. The lambdas at the top are shared by the steps and capture locals by reference, so
// they are of use only during this call.
bool ScreenWalk::walk()
{
    SessionHarness& app = m_parts->app;
    // The router is made with the window.
    app.start(m_size.width(), m_size.height());
    if (!chooseScheme())
        return false;
    AppRouter& router = app.router();
    // Looks below the main window first, then through the other top-level widgets, where dialogs
    // and menus live. Those are compared by their own name too, because a search for children does
    // not include the widget it starts from.
    const auto shown = [&app](const QString& name) -> QWidget* {
        if (QWidget* widget = visibleChild(app.window(), name))
            return widget;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->objectName() == name)
                return top;
            if (QWidget* widget = visibleChild(*top, name))
                return widget;
        }
        return nullptr;
    };
    // Waits for the widget to be visible and clicks its centre. True means that the click was
    // sent, not that it had its effect: the reach() after it finds that out.
    const auto click = [&](const QString& name) {
        QWidget* widget = nullptr;
        if (!reach(name, [&] { return (widget = shown(name)) != nullptr; }))
            return false;
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        return true;
    };
    // Compares the beginning only, so a location that goes on after the prefix matches too. The
    // sale screen is compared for equality instead.
    const auto at = [&router](const QString& prefix) { return router.location().startsWith(prefix); };
    // Looked up at each use and null while there is no sale page, so no pointer is kept while
    // pages come and go.
    const auto salePage = [&app]() { return app.window().findChild<SalePage*>(); };
    // Waits for a filled grid, finds the article's position in it and clicks there. Position i in
    // articles() is taken as row i of the model, so the two must keep the same order.
    const auto tapArticle = [&](qint64 id) {
        ProductsGridView* grid = nullptr;
        if (!reach(QStringLiteral("artículo %1").arg(id), [&] {
                grid = qobject_cast<ProductsGridView*>(shown(QStringLiteral("productsGrid")));
                return grid && !grid->articles().isEmpty();
            }))
            return false;
        for (qsizetype i = 0; i < grid->articles().size(); ++i) {
            if (grid->articles().at(i).id != id)
                continue;
            const QModelIndex index = grid->model()->index(int(i), 0);
            // An item out of view has its rectangle outside the viewport, so the grid scrolls
            // first. visualRect() is in viewport coordinates, which is why the click goes to the
            // viewport and not to the grid.
            grid->scrollTo(index);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            return true;
        }
        // The wait above succeeded, so reach() left no message and the reason is written here.
        m_error = QStringLiteral("No está el artículo %1").arg(id);
        return false;
    };
    // Triggers the action itself without popping the menu up. A missing button, a missing entry or
    // a disabled one gives false.
    const auto chooseMenu = [&](PopUpMenuOption option) {
        auto* button = qobject_cast<OrderMenuButton*>(shown(QStringLiteral("orderMenuButton")));
        if (!button)
            return false;
        QAction* entry = orderMenuEntry(*button, option);
        if (!entry || !entry->isEnabled())
            return false;
        entry->trigger();
        return true;
    };
    // Pops as many pages as lie over the sale. A pop() that returns false ends the loop, and the
    // wait then decides whether the sale was reached.
    const auto backToSale = [&] {
        while (router.location() != AppRoutes::sale && router.pop()) {
        }
        return reach(QStringLiteral("la venta"), [&] { return router.location() == AppRoutes::sale; });
    };

    // Typing has to wait for both: the session check that start() set off must have ended without
    // a session, and the form must be on show.
    if (!reach(QStringLiteral("inicio de sesión"),
               [&] { return app.auth().state().status == AuthenticationStatus::unauthenticated && shown("emailField"); }))
        return false;
    show(QStringLiteral("inicio-de-sesion"));
    QTest::keyClicks(app.find<QLineEdit>(QStringLiteral("emailField")), kEmail);
    QTest::keyClicks(app.find<QLineEdit>(QStringLiteral("passwordField")), kPassword);
    if (!click(QStringLiteral("signInButton")))
        return false;

    QComboBox* restaurants = nullptr;
    // The dropdown can be there before its items, so the wait also asks for a first one.
    if (!reach(QStringLiteral("elección de terminal"), [&] {
            restaurants = app.find<QComboBox>(QStringLiteral("restaurantDropdown"));
            return at(AppRoutes::appPrefs) && restaurants && restaurants->count() > 0;
        }))
        return false;
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so it is emitted by hand. An unknown text gives index -1 and the result false.
    const auto choose = [](QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        return index >= 0;
    };
    if (!choose(restaurants, QStringLiteral("La Cazuela de Doña Lupe")))
        return false;
    QComboBox* tpvs = nullptr;
    if (!reach(QStringLiteral("lista de TPV"), [&] {
            tpvs = qobject_cast<QComboBox*>(shown(QStringLiteral("tpvDropdown")));
            return tpvs && tpvs->count() > 0;
        }))
        return false;
    choose(tpvs, QStringLiteral("Caja principal"));
    show(QStringLiteral("eleccion-de-terminal"));
    if (!click(QStringLiteral("continueButton")))
        return false;
    // The download may be over between two polls, so the PIN screen counts as well. Waiting for
    // the download screen alone could miss it and time out.
    if (!reach(QStringLiteral("descarga"), [&] { return at(AppRoutes::getData) || at(AppRoutes::pinCode); }))
        return false;
    // For the same reason this name can be absent from visited() after a good run.
    if (at(AppRoutes::getData))
        show(QStringLiteral("descarga"));

    if (!reach(QStringLiteral("PIN"), [&] { return at(AppRoutes::pinCode) && shown(QStringLiteral("pinKey1")); }))
        return false;
    show(QStringLiteral("pin"));
    // No confirming click follows the loop: the walk expects the last digit to submit the PIN.
    for (const QChar digit : kAdminPin) {
        if (!click(QStringLiteral("pinKey") + digit))
            return false;
    }
    // The route alone is not enough: the page must exist and its open tickets must be loaded. The
    // order of the conditions keeps salePage() from being used while null.
    if (!reach(QStringLiteral("venta"), [&] {
            return router.location() == AppRoutes::sale && salePage()
                && salePage()->saleData().state().openTicketsStatus == BlocDataStatus::success;
        }))
        return false;
    // Otherwise a failed-print page lying over the sale would be visited under the sale's name.
    settle();
    show(QStringLiteral("venta-turno-cerrado"));

    // The shift page before a shift is open: its form for the opening fund.
    router.push(AppRoutes::shift);
    if (!reach(QStringLiteral("turno sin abrir"), [&] { return shown(QStringLiteral("openShiftAmount")) != nullptr; }))
        return false;
    show(QStringLiteral("turno-sin-abrir"));
    if (!backToSale())
        return false;

    if (!click(QStringLiteral("openShiftFromSaleButton")))
        return false;
    if (!reach(QStringLiteral("abrir turno"), [&] { return shown(QStringLiteral("openShiftDialog")) != nullptr; }))
        return false;
    show(QStringLiteral("abrir-turno"));
    QTest::keyClicks(qobject_cast<QLineEdit*>(shown(QStringLiteral("openShiftAmountField"))), QStringLiteral("500"));
    if (!click(QStringLiteral("openShiftButton")))
        return false;
    // The catalogue on show is the sign that the shift has been opened.
    if (!reach(QStringLiteral("catálogo"), [&] { return shown(QStringLiteral("catalogPages")) != nullptr; }))
        return false;
    settle();
    show(QStringLiteral("venta-vacia"));

    if (!click(QStringLiteral("drawerButton")))
        return false;
    if (!reach(QStringLiteral("menú lateral"), [&] { return shown(QStringLiteral("appDrawer")) != nullptr; }))
        return false;
    show(QStringLiteral("menu-lateral"));
    // The point is in the scrim's coordinates, 20 pixels past the drawer's width: for a drawer 300
    // wide it is (320, 20), on the part the drawer does not cover.
    if (QWidget* drawer = shown(QStringLiteral("appDrawer")))
        QTest::mouseClick(shown(QStringLiteral("drawerScrim")), Qt::LeftButton, {}, QPoint(drawer->width() + 20, 20));
    if (!reach(QStringLiteral("menú lateral cerrado"), [&] { return !shown(QStringLiteral("appDrawer")); }))
        return false;

    // Locked from the drawer's padlock: the PIN pad over the sale screen.
    if (!click(QStringLiteral("drawerButton")) || !click(QStringLiteral("drawerLockButton")))
        return false;
    if (!reach(QStringLiteral("PIN tras bloquear"),
               [&] { return shown(QStringLiteral("lockOverlay")) && shown(QStringLiteral("pinKey1")); }))
        return false;
    show(QStringLiteral("pin-bloqueado"));
    for (const QChar digit : kAdminPin) {
        if (!click(QStringLiteral("pinKey") + digit))
            return false;
    }
    // The lock lies over the sale screen, so it is the overlay's going, and not the route alone,
    // that tells the PIN was accepted.
    if (!reach(QStringLiteral("desbloqueo"),
               [&] { return router.location() == AppRoutes::sale && !shown(QStringLiteral("lockOverlay")); }))
        return false;
    // The lock was reached through the drawer, which may still be open beneath it. If it has
    // closed already, the wait below passes at once.
    if (QWidget* drawer = shown(QStringLiteral("appDrawer")))
        QTest::mouseClick(shown(QStringLiteral("drawerScrim")), Qt::LeftButton, {}, QPoint(drawer->width() + 20, 20));
    if (!reach(QStringLiteral("menú lateral cerrado"), [&] { return !shown(QStringLiteral("appDrawer")); }))
        return false;

    if (!tapArticle(kCafeAmericano))
        return false;
    if (!reach(QStringLiteral("detalle del producto"), [&] { return at(QStringLiteral("/product-detail")); }))
        return false;
    show(QStringLiteral("detalle-de-producto"));
    // Left without adding the article, as is the number pad further down: the count of three lines
    // depends on it.
    if (!backToSale())
        return false;
    if (!tapArticle(kCarnitasPorKilo))
        return false;
    if (!reach(QStringLiteral("teclado numérico"), [&] { return at(QStringLiteral("/numpad")); }))
        return false;
    show(QStringLiteral("teclado-de-peso"));
    if (!backToSale())
        return false;

    // Four taps for three lines: the second tap on the same article has to raise its line's
    // quantity, not add a line.
    for (const qint64 id : {kGuacamole, kSopes, kEsquites, kEsquites}) {
        if (!tapArticle(id))
            return false;
    }
    if (!reach(QStringLiteral("líneas"), [&] { return salePage()->order().state().items.size() == 3; }))
        return false;
    show(QStringLiteral("venta-con-lineas"));

    if (!click(QStringLiteral("saveOrderButton")))
        return false;
    if (!reach(QStringLiteral("guardar ticket"), [&] { return shown(QStringLiteral("saveTicketDialog")) != nullptr; }))
        return false;
    show(QStringLiteral("guardar-ticket"));
    auto* name = qobject_cast<QLineEdit*>(shown(QStringLiteral("ticketNameField")));
    if (name) {
        // keyClicks() adds to the text already in the field, so a suggested name has to go first.
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Mesa 12"));
    }
    if (!click(QStringLiteral("saveTicketButton")))
        return false;
    // The order becoming empty is taken as the sign that the ticket was saved.
    if (!reach(QStringLiteral("ticket guardado"), [&] { return salePage() && salePage()->order().state().items.isEmpty(); }))
        return false;
    settle();
    if (!reach(QStringLiteral("tickets recargados"),
               [&] { return salePage()->saleData().state().openTicketsStatus == BlocDataStatus::success; }))
        return false;

    if (!click(QStringLiteral("orderPanelHeader")))
        return false;
    // The card's number goes with kChargedTicket, the ticket whose lines Parts simplified.
    if (!reach(QStringLiteral("tickets abiertos"), [&] { return at(AppRoutes::tickets) && shown(QStringLiteral("openTicketCard1")); }))
        return false;
    show(QStringLiteral("tickets-abiertos"));
    // mouseClick() delivers the event to the widget it is given, not to the child under the point,
    // so the tap area inside the card is clicked itself.
    QWidget* area = shown(QStringLiteral("openTicketCard1"))->findChild<QWidget*>(QStringLiteral("ticketTapArea"));
    QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
    if (!reach(QStringLiteral("ticket cargado"), [&] {
            return router.location() == AppRoutes::sale && !salePage()->order().state().items.isEmpty();
        }))
        return false;
    settle();

    if (!chooseMenu(PopUpMenuOption::splitTicket) || !reach(QStringLiteral("dividir"), [&] { return at(AppRoutes::splitTicket); }))
        return false;
    show(QStringLiteral("dividir-ticket"));
    // Left without dividing, so that the ticket is later charged whole.
    if (!backToSale())
        return false;

    // Waiting for this very card shows that the list has loaded, with the long name in it.
    if (!chooseMenu(PopUpMenuOption::addCustomer)
        || !reach(QStringLiteral("clientes"), [&] { return at(AppRoutes::orderCustomer) && shown(QStringLiteral("customerCard900")); }))
        return false;
    show(QStringLiteral("clientes"));
    if (!backToSale())
        return false;

    if (!click(QStringLiteral("chargeOrderButton")))
        return false;
    if (!reach(QStringLiteral("cobro"), [&] { return at(QStringLiteral("/bill-payment")) && shown(QStringLiteral("splitPaymentsButton")); }))
        return false;
    show(QStringLiteral("cobro"));
    if (!click(QStringLiteral("splitPaymentsButton")))
        return false;
    if (!reach(QStringLiteral("cobro dividido"), [&] { return shown(QStringLiteral("unpaidCountLabel")) != nullptr; }))
        return false;
    show(QStringLiteral("cobro-dividido"));

    // Back to one payment, charged in cash with change: the shift then has a
    // sale to show.
    if (!click(QStringLiteral("removeRowButton")))
        return false;
    QLineEdit* cash = nullptr;
    // The field is fetched in the same check that sees the split's label gone, so the pointer is
    // to the field of the single payment.
    if (!reach(QStringLiteral("un solo pago"), [&] {
            cash = qobject_cast<QLineEdit*>(shown(QStringLiteral("cashReceivedField")));
            return !shown(QStringLiteral("unpaidCountLabel")) && cash;
        }))
        return false;
    // With the text selected, the typed amount replaces what the field holds instead of being
    // added to it.
    cash->selectAll();
    QTest::keyClicks(cash, QStringLiteral("200"));
    if (!click(QStringLiteral("chargeRowButton")))
        return false;
    TopBannerHost* banners = app.window().findChild<TopBannerHost*>();
    // Null without a host as well as without a banner, so the waits below need only one check.
    const auto banner = [banners] { return banners ? banners->currentBanner() : nullptr; };
    // The sale's banner has come to rest beside the total and the change.
    if (!reach(QStringLiteral("venta cobrada"), [&] {
            return shown(QStringLiteral("newSaleButton")) && banner() && banner()->y() == 8;  // its margin from the top, once landed
        }))
        return false;
    show(QStringLiteral("venta-cobrada"));
    if (!click(QStringLiteral("newSaleButton")))
        return false;
    if (!reach(QStringLiteral("nueva venta"), [&] { return router.location() == AppRoutes::sale; }))
        return false;
    // The banner belongs to the sale, not to the screens after it.
    if (!reach(QStringLiteral("aviso de la venta retirado"), [&] { return !banner(); }))
        return false;
    settle();

    router.push(AppRoutes::shift);
    // The same route as the first visit to the shift, but now with a shift open: the button to
    // close it is what shows.
    if (!reach(QStringLiteral("turno"), [&] { return shown(QStringLiteral("closeShiftButton")) != nullptr; }))
        return false;
    show(QStringLiteral("turno"));
    if (!click(QStringLiteral("closeShiftButton")))
        return false;
    if (!reach(QStringLiteral("cierre de caja"), [&] { return shown(QStringLiteral("closeShiftDialog")) != nullptr; }))
        return false;
    show(QStringLiteral("cerrar-turno"));
    // Only the dialog is closed, not the shift, which the cash flow recorded further down still
    // needs.
    if (!click(QStringLiteral("closeShiftBackButton")))
        return false;
    if (!reach(QStringLiteral("cierre cerrado"), [&] { return !shown(QStringLiteral("closeShiftDialog")); }))
        return false;
    if (!click(QStringLiteral("shiftHistoryButton")))
        return false;
    // The closed shifts that Parts added to the seed are there for this list.
    if (!reach(QStringLiteral("turnos cerrados"), [&] { return shown(QStringLiteral("closedShiftsList")) != nullptr; }))
        return false;
    show(QStringLiteral("turnos-cerrados"));
    if (!click(QStringLiteral("closedShiftsBackButton")))
        return false;
    // The list has to be gone before the next button of the shift page is clicked.
    if (!reach(QStringLiteral("lista cerrada"), [&] { return !shown(QStringLiteral("closedShiftsList")); }))
        return false;

    if (!click(QStringLiteral("manageCashFlowsButton")))
        return false;
    QLineEdit* amount = nullptr;
    if (!reach(QStringLiteral("movimientos de caja"), [&] {
            amount = qobject_cast<QLineEdit*>(shown(QStringLiteral("cashFlowAmountField")));
            return at(AppRoutes::cashFlow) && amount;
        }))
        return false;
    // The shift has no cash flow yet: the list says so.
    if (!reach(QStringLiteral("lista de movimientos vacía"), [&] { return shown(QStringLiteral("cashFlowEmptyList")) != nullptr; }))
        return false;
    show(QStringLiteral("movimientos-de-caja-vacio"));
    QTest::keyClicks(amount, QStringLiteral("150"));
    // Handles a field of one line as well as one of several. The 600 characters go in at once,
    // without a key event for each.
    if (QWidget* comments = shown(QStringLiteral("cashFlowCommentsField"))) {
        if (auto* line = qobject_cast<QLineEdit*>(comments))
            line->insert(longComment());
        else if (auto* text = qobject_cast<QPlainTextEdit*>(comments))
            text->insertPlainText(longComment());
    }
    if (!click(QStringLiteral("outflowButton")))
        return false;
    if (!reach(QStringLiteral("movimiento guardado"), [&] {
            // The tile's full name is not known beforehand, so a widget whose name begins with
            // cashFlowTile is enough.
            return !app.window().findChildren<QWidget*>(QRegularExpression(QStringLiteral("^cashFlowTile"))).isEmpty();
        }))
        return false;
    settle();
    show(QStringLiteral("movimientos-de-caja"));
    if (!backToSale())
        return false;

    router.push(AppRoutes::receipts);
    if (!reach(QStringLiteral("recibos"), [&] { return at(AppRoutes::receipts); }))
        return false;
    // Only the route was awaited, so the receipts get half a second to arrive before the visit.
    QTest::qWait(500);
    show(QStringLiteral("recibos"));
    if (!backToSale())
        return false;

    router.push(AppRoutes::settings);
    if (!reach(QStringLiteral("configuración"), [&] { return shown(QStringLiteral("settingsPrinters")) != nullptr; }))
        return false;
    show(QStringLiteral("configuracion"));
    if (!click(QStringLiteral("settingsPrinters")))
        return false;
    // Either outcome will do: a list of printers or the view that stands for none.
    if (!reach(QStringLiteral("impresoras"), [&] { return shown(QStringLiteral("printersList")) || shown(QStringLiteral("printersEmptyView")); }))
        return false;
    QTest::qWait(300);
    show(QStringLiteral("impresoras"));
    // Popping while the location is still the settings page would leave the settings, whose next
    // entry is clicked below.
    if (router.location() != AppRoutes::settings)
        router.pop();
    if (!click(QStringLiteral("settingsKitchenDevices")))
        return false;
    if (!reach(QStringLiteral("pantallas de cocina"), [&] { return shown(QStringLiteral("kitchenDevicesList")) != nullptr; }))
        return false;
    QTest::qWait(300);
    show(QStringLiteral("pantallas-de-cocina"));
    if (!backToSale())
        return false;

    settle();
    // When no print failed on the way, the page is opened by hand, so a walk that ends well has
    // visited it in either case.
    if (!m_visited.contains(QStringLiteral("impresiones-fallidas"))) {
        router.push(AppRoutes::printFailure);
        if (!reach(QStringLiteral("impresiones fallidas"), [&] { return at(AppRoutes::printFailure); }))
            return false;
        show(QStringLiteral("impresiones-fallidas"));
    }
    return true;
}
