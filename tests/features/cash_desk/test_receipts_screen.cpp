/*
 * Drives the receipts page with real widgets, from the route down to the requests and the print
 * events it causes. A Screen puts router, page and snack bar in a shown window over the simulator;
 * tests add tickets, open the route, wait for the tiles and then click, scroll or trigger actions.
 * Loading and layout finish on later turns of the event loop, so most steps after opening wait
 * with QTRY macros before they compare. Widgets are found by object name, which ties these tests
 * to the names the page gives them.
 */
#include "support/closed_ticket_samples.h"
#include "support/loopback_printer.h"
#include "support/manual_clock.h"
#include "support/print_samples.h"
#include "support/run_task.h"
#include "support/session_store_fixture.h"
#include "support/simulator_fixture.h"
#include "support/stored_printing.h"

#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "features/cash_desk/receipts/presentation/receipt_detail_sheet.h"
#include "features/cash_desk/receipts/presentation/receipt_detail_view.h"
#include "features/cash_desk/receipts/presentation/receipt_tile.h"
#include "features/cash_desk/receipts/presentation/receipts_controller.h"
#include "features/cash_desk/receipts/presentation/receipts_page.h"
#include "features/cash_desk/receipts/presentation/receipts_view.h"
#include "features/cash_desk/receipts_module.h"
#include "features/cash_desk/receipts_routes.h"
#include "features/printing/presentation/printing_controller.h"
#include "model/records/typed_records.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QAction>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr qint64 kRestaurant = 2;

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), QTimeZone("America/Mexico_City")).toUTC();
}

AppPrefs prefs()
{
    // The terminal has the id 3, the same as the ticket in detailed(), so the print test can
    // expect "Caja principal" as its terminal's name.
    AppPrefs p;
    p.restaurant = PrintSamples::restaurant();
    p.restaurant.id = kRestaurant;
    p.tpv.id = 3;
    p.tpv.name = QStringLiteral("Caja principal");
    return p;
}

// The receipt the detail tests look at: folio 7 of terminal 3, a customer,
// a line with an option, a weighed line and two payments.
closed_tickets::Sample detailed()
{
    using namespace closed_tickets;
    // Lines and payments differ on purpose of the checks: the lines come to (35 + 5) x 2 + 30 =
    // 110.00, the payments to 100 + 50.50 = 150.50. A total on screen therefore tells which of the
    // two it was added up from.
    closed_tickets::Sample s;
    s.folio = 7;
    s.tpvId = 3;
    s.closedAt = at(15, 15, 40);
    s.items = {unitLine(71, "Tacos al pastor", "35.00", 2, "Queso", "5.00"),
               weighedLine(72, "Carnitas", "30.00", "0.25")};
    s.payments = {payment(1, "Efectivo", "100.00"), payment(2, "Tarjeta", "50.50")};
    s.customer = {{"id", 2}, {"name", "Ana López"}, {"code", "C-0101"}};
    s.comments = QStringLiteral("Sin cebolla");
    return s;
}

// The window with the receipts route and what it needs, plus a record of the print events and
// snack bar messages. The window is declared after the simulator and the registry, so its widgets
// are destroyed before the services they use.
struct Screen {
    SimulatorFixture sim;
    ServiceRegistry registry;
    QWidget window;
    QStackedWidget* stack = new QStackedWidget(&window);
    AppRouter* router = nullptr;
    QList<PrintingEvent> printed;
    std::function<void(const PrintingEvent&)> printer; // the printing controller, when one is set
    QStringList snacks;

    explicit Screen(int width, int height = 700)
    {
        sim.signIn();
        registerReceiptsModule(registry);
        sim.registerInto(registry);
        auto* snackHost = new SnackBarHost(&window);
        // Keeps the shown messages in order, so a test can check both their text and that no
        // second one appeared.
        QObject::connect(snackHost, &SnackBarHost::barShown, &window, [this](const QString& m) { snacks << m; });
        router = new AppRouter(stack, [] { return AuthenticationStatus::authenticated; });
        // An empty widget stands for the sale page. The receipts are pushed on top of it, which
        // gives pop() a page to return to.
        router->addRoute(AppRoutes::sale, [](const RouteRequest&) { return new QWidget; });
        addReceiptsRoutes(*router, registry,
                          {.prefs = prefs, .print = [this](const PrintingEvent& event) {
                               printed << event;
                               if (printer)
                                   printer(event);
                           }});
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(stack);
        window.resize(width, height);
        // Child widgets report isVisible() as true only when their window is shown, and many
        // checks here rest on that.
        window.show();
        router->go(AppRoutes::sale);
    }

    qint64 add(const closed_tickets::Sample& sample)
    {
        return closed_tickets::add(sim.simulator().data(), kRestaurant, sample);
    }
    // n receipts of the 16th, then of the 15th, the latest first.
    void addMany(int n)
    {
        // The upper half of the folios falls on the 16th: with n = 4 these are 3 and 4, with n =
        // 25 they are 13 to 25. The folio is also the minute, so higher folios are later within
        // their day, and n must stay below 60 for a valid time.
        for (int f = 1; f <= n; ++f)
            add({.folio = f,
                 .closedAt = at(f > n / 2 ? 16 : 15, 8, f),
                 .items = {closed_tickets::unitLine(f * 10, "Café", "35.00", 1)}});
    }

    void open() { router->push(AppRoutes::receipts); }
    // Opens the page and waits for the given number of tiles, then for them to be visible. The
    // count is that of the pages loaded by then, not of the tickets stored: 25 tickets give 10
    // tiles after one page.
    void openLoaded(int tiles)
    {
        open();
        QTRY_COMPARE(this->tiles().size(), tiles);
        // Widgets added to a shown list show on the next turn of the loop.
        QTRY_VERIFY(tilesShown());
    }

    bool tilesShown() const
    {
        // True for a list without tiles too, so a test that expects none can wait on it as well.
        const QList<ReceiptTile*> all = tiles();
        return std::all_of(all.cbegin(), all.cend(), [](const ReceiptTile* t) { return t->isVisible(); });
    }

    // Once what the last page added is laid out, the list is scrolled to its end.
    void scrollToEnd()
    {
        // New tiles raise the maximum only once they are laid out. Without the wait the bar could
        // already stand at the old maximum, and setting the same value again emits no signal, so
        // no page would be asked for.
        QTRY_VERIFY(tilesShown());
        QTRY_VERIFY(scrollBar()->maximum() > scrollBar()->value());
        scrollBar()->setValue(scrollBar()->maximum());
    }

    template <typename T>
    T* find(const QString& name) const
    {
        return window.findChild<T*>(name);
    }
    ReceiptsPage* page() const { return window.findChild<ReceiptsPage*>(); }
    // Needs an open page; once the route is popped, page() becomes null.
    const ReceiptsState& state() const { return page()->controller()->state(); }
    QList<ReceiptTile*> tiles() const { return window.findChildren<ReceiptTile*>(); }
    // Searches the tiles loaded so far and gives null for a folio on a page not yet asked for.
    ReceiptTile* tile(qint64 folio) const
    {
        for (ReceiptTile* t : tiles())
            if (t->receipt().folio == folio)
                return t;
        return nullptr;
    }
    QScrollBar* scrollBar() const { return find<QScrollArea>(QStringLiteral("receiptsScroll"))->verticalScrollBar(); }
    // Null when the window is too narrow for the card or no receipt is selected, which the tests
    // use as a check of its own.
    ReceiptDetailView* card() const { return page()->view()->detail(); }
    ReceiptDetailSheet* sheet() const { return window.findChild<ReceiptDetailSheet*>(); }
    // The cast gives QCOMPARE an int on both sides, as the expected counts are plain ints.
    int searches() { return int(sim.simulator().requestsTo("POST", "/tickets/search").size()); }
    QString lastPageAsked()
    {
        return sim.simulator().requestsTo("POST", "/tickets/search").last().query.queryItemValue("page");
    }
};

QString text(const QWidget* root, const QString& name)
{
    auto* label = root->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Gathers the labels that share a name, such as one per line or payment, so a single comparison
// covers their number, text and order.
QStringList texts(const QWidget* root, const QString& name)
{
    QStringList out;
    for (QLabel* label : root->findChildren<QLabel*>(name))
        out << label->text();
    return out;
}

// Fires the action itself, without opening the menu or finding the button it sits on. The check
// reports a missing action before it would be used.
void trigger(const QWidget* detail, const QString& action)
{
    QAction* a = detail->findChild<QAction*>(action);
    QVERIFY(a);
    a->trigger();
}

} // namespace

// The receipts screen on "/receipts", over the simulator, with real widgets.
class TestReceiptsScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutClosedTicketsTheListSaysSo()
    {
        Screen s(900);
        s.open();
        QCOMPARE(s.router->location(), AppRoutes::receipts);
        QCOMPARE(text(s.page(), "appBarTitle"), QString("Recibos"));
        auto* empty = s.find<QLabel>(QStringLiteral("receiptsEmpty"));
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(empty->text(), QString("No se han realizado ventas"));
        auto* search = s.find<QLineEdit>(QStringLiteral("receiptsSearchField"));
        QVERIFY(search->isVisible());
        // The two widgets may have different parents, so both positions are mapped to the window
        // before they are compared.
        QVERIFY(search->mapTo(&s.window, QPoint()).y() < empty->mapTo(&s.window, QPoint()).y());
        QCOMPARE(s.card(), nullptr);
        QCOMPARE(s.sim.simulator().requestsTo("POST", "/tickets/search").first().query.queryItemValue("page"),
                 QString("1"));
    }

    void aStalledFirstPageShowsProgressUntilItFails()
    {
        Screen s(900);
        s.add(detailed());
        // Long enough for the progress bar to be seen while loading, short enough for the failure
        // to arrive within the wait of QTRY_COMPARE.
        s.sim.api()->setTimeout(std::chrono::milliseconds(1000));
        s.sim.simulator().setFault("POST", "/tickets/search", SimFault::noAnswer());
        s.open();
        auto* progress = s.find<QProgressBar>(QStringLiteral("receiptsProgress"));
        QTRY_VERIFY(progress->isVisible());
        QCOMPARE(s.state().status, BlocDataStatus::loading);
        QTRY_COMPARE(s.state().status, BlocDataStatus::failure);
        QVERIFY(!progress->isVisible());
        // A ticket is stored, but the failed load never brought it, so the page falls back to the
        // empty text and shows one message.
        QVERIFY(s.find<QLabel>("receiptsEmpty")->isVisible());
        QCOMPARE(s.snacks.size(), 1);
    }

    void tilesShowTotalHourAndFolioByDay()
    {
        Screen s(900);
        s.add(detailed());
        // No terminal and no lines: the folio takes 0 as its terminal, "#0-0008", and the total is
        // zero.
        s.add({.folio = 8, .tpvId = std::nullopt, .closedAt = at(16, 9, 5)});
        s.openLoaded(2);
        QCOMPARE(texts(s.page(), "receiptsDayHeader"),
                 (QStringList{"Miércoles, 16 diciembre 2026", "Martes, 15 diciembre 2026"}));
        ReceiptTile* tile = s.tile(7);
        QCOMPARE(text(tile, "receiptTileTotal"), QString("$110.0")); // (35 + 5) x 2 + 30 for 0.25 kg
        // Stored as 21:40 UTC; the tile shows the restaurant's hour, 15:40.
        QCOMPARE(text(tile, "receiptTileHour"), QString("03:40 PM"));
        QCOMPARE(text(tile, "receiptTileFolio"), QString("#3-0007"));
        QCOMPARE(text(s.tile(8), "receiptTileTotal"), QString("$0.0"));
        QCOMPARE(text(s.tile(8), "receiptTileFolio"), QString("#0-0008"));
    }

    void theDetailShowsLinesWithOptionsPaymentsAndTotal()
    {
        Screen s(900);
        s.add(detailed());
        s.openLoaded(1);
        QTRY_VERIFY(s.card() && s.card()->isVisible());
        ReceiptDetailView* detail = s.card();
        QCOMPARE(text(detail, "receiptDetailFolio"), QString("#3-0007"));
        // The card beside the list has no back button at all; the sheet is where it exists.
        QCOMPARE(detail->findChild<QToolButton*>("receiptDetailBack"), nullptr);
        QCOMPARE(text(detail, "receiptDetailEmployeeName"), QString("Empleado: Lucía Hernández"));
        QCOMPARE(text(detail, "receiptDetailTpv"), QString("TPV: 3"));
        QCOMPARE(text(detail, "receiptDetailCustomer"), QString("Cliente: Ana López"));
        auto* delivery = detail->findChild<QLabel*>("receiptDetailDelivery");
        QCOMPARE(delivery->text(), QString("Comer aquí"));
        QCOMPARE(delivery->font().weight(), QFont::Bold);
        QCOMPARE(texts(detail, "receiptLineName"), (QStringList{"Tacos al pastor", "Carnitas"}));
        QCOMPARE(texts(detail, "receiptLineQuantity"), (QStringList{"2 x $35.0", "0.25 x $30.0"}));
        // Each line costs what was charged: its options included, a weighed
        // line its price (the amount of its weight).
        QCOMPARE(texts(detail, "receiptLineAmount"), (QStringList{"$80.00", "$30.00"}));
        // Joining with a bar means a second option would show up in the text, so this checks the
        // number of options as well as the name. The trim leaves room for spacing around it.
        QCOMPARE(texts(detail, "receiptLineOptionName").join('|').trimmed(), QString("Queso"));
        // The option shows its price for one unit, 5.00, although the line has two; the doubling
        // appears in the line's 80.00.
        QCOMPARE(texts(detail, "receiptLineOptionPrice"), QStringList{"$5.00"});
        QCOMPARE(texts(detail, "receiptPaymentMethod"), (QStringList{"Efectivo", "Tarjeta"}));
        QCOMPARE(texts(detail, "receiptPaymentAmount"), (QStringList{"$100.00", "$50.50"}));
        // Added up from the payments, 100.00 + 50.50. The tile of this same receipt shows 110.0,
        // the sum of its lines.
        QCOMPARE(text(detail, "receiptDetailTotal"), QString("Total: $150.50"));
    }

    void aReceiptWithoutPaymentsOrCustomerTotalsItsLines()
    {
        Screen s(900);
        // The same receipt without payments: the total falls back to the lines, 80.00 + 30.00.
        // Without a customer the label is not created, rather than left empty.
        closed_tickets::Sample bare = detailed();
        bare.payments = {};
        bare.customer = {};
        s.add(bare);
        s.openLoaded(1);
        QCOMPARE(s.card()->findChild<QLabel*>("receiptDetailCustomer"), nullptr);
        QCOMPARE(text(s.card(), "receiptDetailTotal"), QString("Total: $110.00"));
        QCOMPARE(texts(s.card(), "receiptPaymentMethod"), QStringList{});
    }

    void theWindowWidthDecidesWhereTheDetailShows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        // The two widths sit on either side of the limit: 731 is the first that has room for the
        // card, 730 the last that does not.
        QTest::newRow("731: a card beside the list") << 731 << true;
        QTest::newRow("730: a sheet on a tap") << 730 << false;
    }

    void theWindowWidthDecidesWhereTheDetailShows()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        Screen s(width);
        s.addMany(4);
        s.openLoaded(4);
        // The first page selects its first receipt at both widths. A narrow window keeps that
        // selection in the state but neither opens a sheet nor marks the tile.
        QCOMPARE(s.state().selectedReceipt->folio, 4);
        QCOMPARE(s.card() != nullptr, wide);
        QCOMPARE(s.find<QWidget>("receiptDetailCard")->isVisible(), wide);
        QCOMPARE(s.tile(4)->isSelected(), wide);
        QCOMPARE(s.sheet(), nullptr);

        s.tile(2)->click();
        QCOMPARE(s.state().selectedReceipt->folio, 2);
        if (wide) {
            // The sample names no terminal here, so the folio shows the sample's default one, 1.
            QTRY_COMPARE(text(s.card(), "receiptDetailFolio"), QString("#1-0002"));
            QVERIFY(s.tile(2)->isSelected());
            QVERIFY(!s.tile(4)->isSelected());
            QCOMPARE(s.sheet(), nullptr);
            return;
        }
        QTRY_VERIFY(s.sheet() && s.sheet()->isVisible());
        // The sheet covers the full height of the window, and the tapped tile stays unmarked
        // beneath it.
        QCOMPARE(s.sheet()->height(), s.window.height());
        QCOMPARE(text(s.sheet(), "receiptDetailFolio"), QString("#1-0002"));
        QVERIFY(!s.tile(2)->isSelected());
        auto* back = s.sheet()->findChild<QToolButton*>("receiptDetailBack");
        QVERIFY(back && back->isVisible());
        back->click();
        // Going back closes the sheet and leaves the route as it was, so the list is still there.
        QTRY_COMPARE(s.sheet(), nullptr);
        QCOMPARE(s.router->location(), AppRoutes::receipts);
    }

    void scrollingToTheEndLoadsFurtherPagesUntilAnEmptyOne()
    {
        // The low window makes ten tiles overflow, so the first page can be scrolled and no
        // further page loads by itself.
        Screen s(900, 420);
        s.addMany(25);
        s.openLoaded(10);
        QCOMPARE(s.searches(), 1);
        QTRY_VERIFY(s.scrollBar()->maximum() > 0);

        s.scrollToEnd();
        // The 25 receipts come as 10, 10 and 5. Five is not taken as the end; the fourth search
        // returns nothing, and that sets it.
        QTRY_COMPARE(s.tiles().size(), 20);
        QCOMPARE(s.lastPageAsked(), QString("2"));
        QTRY_VERIFY(!s.find<QProgressBar>("receiptsNextProgress")->isVisible());
        // The selection stays with the first page's first receipt.
        QCOMPARE(s.state().selectedReceipt->folio, 25);
        QVERIFY(s.tile(25)->isSelected());

        s.scrollToEnd();
        QTRY_COMPARE(s.tiles().size(), 25);
        s.scrollToEnd();
        QTRY_VERIFY(s.state().hasReachedEnd);
        QCOMPARE(s.lastPageAsked(), QString("4"));
        QCOMPARE(s.searches(), 4);
        // Moving to the top first makes the second call a real change; at the maximum already,
        // setting it again would emit nothing and test nothing.
        s.scrollBar()->setValue(0);
        s.scrollBar()->setValue(s.scrollBar()->maximum());
        QCOMPARE(s.searches(), 4);
        // The second page brings folios 15 to 6: three finish the 16th and seven begin the 15th.
        // Each day still has one heading, so the page joined the existing group.
        QCOMPARE(texts(s.page(), "receiptsDayHeader"),
                 (QStringList{"Miércoles, 16 diciembre 2026", "Martes, 15 diciembre 2026"}));
    }

    // A list too short to scroll asks for the next page until it scrolls or
    // a page comes back empty; one that scrolls waits for the finger. Every
    // receipt loaded can be scrolled into sight.
    void theListFillsItsWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("receipts");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("searches");
        QTest::addColumn<bool>("reachedEnd");
        // Ten tiles leave this window unfilled, so a second page follows at once. Its four make
        // the list scroll, and asking stops before an empty page is met.
        QTest::newRow("14 at 1280x800") << QSize(1280, 800) << 14 << 14 << 2 << false;
        // Three tiles never scroll, so a second search is sent; it comes back empty and sets the
        // end.
        QTest::newRow("3 at 900x700") << QSize(900, 700) << 3 << 3 << 2 << true;
        QTest::newRow("25 at 900x420: the first page scrolls") << QSize(900, 420) << 25 << 10 << 1 << false;
        // An empty first page asks for nothing more, and the end is not set because no further
        // page was loaded.
        QTest::newRow("none") << QSize(1280, 800) << 0 << 0 << 1 << false;
    }
    void theListFillsItsWindow()
    {
        QFETCH(QSize, window);
        QFETCH(int, receipts);
        QFETCH(int, shown);
        QFETCH(int, searches);
        QFETCH(bool, reachedEnd);
        Screen s(window.width(), window.height());
        s.addMany(receipts);
        s.open();
        // The simulator counts a search before its answer is handled, so the count alone does not
        // mean the list is ready; status, tiles and visibility are awaited after it.
        QTRY_COMPARE(s.searches(), searches);
        QTRY_COMPARE(s.state().status, BlocDataStatus::success);
        QTRY_COMPARE(s.tiles().size(), shown);
        QTRY_VERIFY(s.tilesShown());
        QCOMPARE(s.state().hasReachedEnd, reachedEnd);
        // Settled: no further page is asked for while nothing moves.
        QCoreApplication::processEvents();
        QCOMPARE(s.searches(), searches);
        if (shown == 0) {
            QVERIFY(s.find<QLabel>("receiptsEmpty")->isVisible());
            return;
        }
        // Asking stopped without reaching the end, so the list must be long enough to scroll,
        // otherwise the user could not get to the rest.
        if (!reachedEnd)
            QVERIFY(s.scrollBar()->maximum() > 0);
        auto* area = s.find<QScrollArea>(QStringLiteral("receiptsScroll"));
        for (ReceiptTile* tile : s.tiles()) {
            area->ensureWidgetVisible(tile, 0, 0);
            // The tile's place in viewport coordinates. The whole tile must fit inside, so one cut
            // off at the lower edge fails, with its folio and position in the message.
            const QRect inView(tile->mapTo(area->viewport(), QPoint()), tile->size());
            QVERIFY2(area->viewport()->rect().contains(inView),
                     qPrintable(QStringLiteral("folio %1 at %2,%3").arg(tile->receipt().folio).arg(inView.y()).arg(inView.height())));
        }
        QCOMPARE(s.searches(), searches);
    }

    void theScrolledDaysHeaderStaysOnTopUntilTheNextPushesItOut()
    {
        Screen s(900, 300);
        // Folios 8 to 10 fall on the 16th, 1 to 7 on the 15th. The short first day lets the second
        // section reach the top while there is still something to scroll.
        for (int f = 1; f <= 10; ++f)
            s.add({.folio = f, .closedAt = at(f > 7 ? 16 : 15, 8, f)}); // three of the 16th, seven of the 15th
        s.openLoaded(10);
        QTRY_VERIFY(s.scrollBar()->maximum() > 0);
        const QList<QWidget*> sections = s.page()->findChildren<QWidget*>("receiptsDaySection");
        QCOMPARE(sections.size(), 2);
        auto* pinned = s.find<QLabel>("receiptsPinnedHeader");
        // At the very top the section's own heading is in sight, so the pinned copy is hidden.
        QVERIFY(!pinned->isVisible());

        const int second = sections[1]->y();
        // The bar clamps values above its maximum, so the position tested below must first be
        // known to be reachable.
        QVERIFY(second - 4 < s.scrollBar()->maximum());
        s.scrollBar()->setValue(4);
        QVERIFY(pinned->isVisible());
        QCOMPARE(pinned->text(), QString("Miércoles, 16 diciembre 2026"));
        QCOMPARE(pinned->y(), 0);
        s.scrollBar()->setValue(second - 4);
        QCOMPARE(pinned->text(), QString("Miércoles, 16 diciembre 2026"));
        // The second section starts 4 pixels below the top edge, so the pinned heading's lower
        // edge has to end there. With a height of 30 it would stand at 4 - 30 = -26, mostly pushed
        // out.
        QCOMPARE(pinned->y(), 4 - pinned->height());
        // How far the list scrolls depends on the heights of fonts and tiles, so the change of
        // heading is checked when this position can be reached.
        if (second + 4 <= s.scrollBar()->maximum()) {
            s.scrollBar()->setValue(second + 4);
            QCOMPARE(pinned->text(), QString("Martes, 15 diciembre 2026"));
            QCOMPARE(pinned->y(), 0);
        }
    }

    void imprimirHandsTheReceiptToPrinting_data()
    {
        QTest::addColumn<int>("width");
        // At 900 the card is there from the start; at 600 the receipt must be tapped first to open
        // the sheet. Both ways must give the same event.
        QTest::newRow("from the card") << 900;
        QTest::newRow("from the sheet") << 600;
    }

    void imprimirHandsTheReceiptToPrinting()
    {
        QFETCH(int, width);
        Screen s(width);
        s.add(detailed());
        s.openLoaded(1);
        // A copy, so later changes of the state cannot alter what the event is compared with.
        const Receipt receipt = *s.state().selectedReceipt;
        QWidget* detail = s.card();
        if (!detail) {
            s.tile(7)->click();
            QTRY_VERIFY(s.sheet());
            detail = s.sheet()->view();
        }
        trigger(detail, "receiptPrintAction");
        QCOMPARE(s.printed.size(), 1);

        // The event is a variant within a variant: a print request that holds the receipt to
        // print. get_if gives null for another alternative, and the check stops the test before it
        // is used.
        const auto* request = std::get_if<PrintRequestedEvent>(&s.printed.first());
        QVERIFY(request);
        const auto* event = std::get_if<PrintReceiptEvent>(&request->event);
        QVERIFY(event);
        QCOMPARE(event->ticketType, TicketType::receipt);
        QCOMPARE(event->ticket.id, receipt.id);
        QCOMPARE(event->ticket.folio, 7);
        QCOMPARE(event->ticket.tpvId, std::optional<qint64>(3));
        QCOMPARE(event->ticket.closedAt, receipt.closedAt);
        QCOMPARE(event->ticket.items, receipt.items);
        QCOMPARE(event->employeeName, QString("Lucía Hernández"));
        QCOMPARE(event->tpvName, QString("Caja principal"));
        QCOMPARE(event->restaurant, prefs().restaurant);
        QCOMPARE(event->billInfo.name, std::nullopt);
        // The ticket's comment, "Sin cebolla", moves into the bill, while the bill's name stays
        // unset.
        QCOMPARE(event->billInfo.comment, std::optional<QString>("Sin cebolla"));
        QCOMPARE(event->billInfo.deliveryMethod, std::optional<QString>("Comer aquí"));
        QCOMPARE(event->billInfo.customer->name, QString("Ana López"));
        QCOMPARE(event->billInfo.items.size(), 2);
        QCOMPARE(event->billInfo.items[0], OrderItem::fromTicketItem(receipt.items[0]));
        QVERIFY(event->billInfo.items[1].isReadOnly);
        QCOMPARE(event->payments.size(), 2);
        // The second payment, by card. It keeps its id, amount and method and counts as paid; the
        // ticket id and the cash received are zero, and no e-mail is set.
        const Payment& card = event->payments[1];
        QCOMPARE(card.id, 2);
        QCOMPARE(card.ticketId, 0);
        QCOMPARE(card.amount, 50.5);
        QCOMPARE(card.cashReceived, 0.0);
        QCOMPARE(card.paymentMethod, QString("Tarjeta"));
        QVERIFY(card.isPaid);
        QVERIFY(!card.isAmountEdited);
        QCOMPARE(card.email, std::nullopt);
    }

    void theReprintReachesTheReceiptPrinter()
    {
        ManualClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC));
        SessionStoreFixture store;
        LoopbackPrinter counter(LoopbackPrinter::Mode::record, QStringLiteral("127.0.0.1"));
        Printer receipts = PrintSamples::printer(PrinterPaperSize::mm80);
        receipts.canPrintOrders = false;
        // The printer is stored before the printing controller is built, and the save is run to
        // its end, so the controller finds it in the store.
        runTask(store.store()->saveLocal(StoreKeys::printers, storedList<PrinterModel>({receipts})));
        const std::unique_ptr<PrintingController> printing = storedPrinting(store.store(), counter.port());

        Screen s(900);
        // Connects the page to a real printing controller. That controller is declared before the
        // screen, so it outlives the callback that refers to it.
        s.printer = [&printing](const PrintingEvent& event) { printing->add(event); };
        s.add(detailed());
        s.openLoaded(1);
        trigger(s.card(), "receiptPrintAction");
        // The job travels over a loopback connection, so it is awaited. The texts searched for are
        // plain ASCII, which can be found as they are among the printer's control bytes.
        QTRY_COMPARE(counter.jobs().size(), 1);
        const QByteArray job = counter.jobs().first();
        QVERIFY(job.contains("#3-0007"));
        QVERIFY(job.contains("Carnitas"));
        // The job can arrive before the controller has settled its own state, hence a second wait.
        QTRY_COMPARE(printing->state().status, BlocDataStatus::success);
        QVERIFY(printing->state().failedJobs.isEmpty());
    }

    void reembolsarChangesNothing()
    {
        Screen s(900);
        s.add(detailed());
        s.openLoaded(1);
        const ReceiptsState before = s.state();
        // Counted over all paths and not just the search, as a refund might call a different one.
        const int requests = int(s.sim.simulator().requests().size());
        trigger(s.card(), "receiptRefundAction");
        QCOMPARE(s.state(), before);
        QCOMPARE(s.printed.size(), 0);
        QCOMPARE(int(s.sim.simulator().requests().size()), requests);
    }

    void aFailedLoadShowsItsMessageAndTheEmptyList()
    {
        Screen s(900);
        s.add(detailed());
        s.sim.simulator().setFault("POST", "/tickets/search", SimFault::answer(500, {{"error", "Servicio caído"}}));
        s.open();
        // Comparing the whole list also shows that the message appeared once.
        QTRY_COMPARE(s.snacks, QStringList{"Servicio caído"});
        QVERIFY(s.find<QLabel>("receiptsEmpty")->isVisible());
        QCOMPARE(s.state().status, BlocDataStatus::failure);
    }

    void leavingWhileAPageLoadsIsSafe()
    {
        Screen s(900);
        s.add(detailed());
        // The unanswered search would run into its timeout shortly after the page is gone, so the
        // late failure meets a page that no longer exists.
        s.sim.api()->setTimeout(std::chrono::milliseconds(200));
        s.sim.simulator().setFault("POST", "/tickets/search", SimFault::noAnswer());
        s.open();
        QTRY_COMPARE(s.searches(), 1);
        QVERIFY(s.router->pop());
        // Waits until the page is really destroyed, not just hidden, before the route is opened
        // again.
        QTRY_COMPARE(s.page(), nullptr);
        s.sim.simulator().clearFaults();
        // The default timeout is back before the second visit, so the normal answer is not cut off
        // at 200 ms.
        s.sim.api()->setTimeout(ApiClient::kDefaultTimeout);
        s.open();
        QTRY_COMPARE(s.tiles().size(), 1);
    }
};

// The widgets need a QApplication, which this macro creates when Qt Widgets is in use. The moc
// include follows because the test class is declared in this source file.
QTEST_MAIN(TestReceiptsScreen)
#include "test_receipts_screen.moc"
