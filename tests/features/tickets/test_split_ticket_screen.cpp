/*
 * Drives the ticket splitting page through its widgets and checks what a simulated server
 * receives. Each test builds its own Screen, which wires registry, router, window and snack bars,
 * and the page is pushed over a sale page, mostly through open(). Helpers find widgets by object
 * name; tests tick units in column 1, move them to a draft column and save. The outcome is read
 * from the widgets, from the snacks and results that Screen records, and from the simulator's
 * request list. Where the page updates later than the click, QTRY macros wait before the next step
 * relies on it.
 */
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"

#include "core/registry/service_registry.h"
#include "features/tickets/split/presentation/split_ticket_controller.h"
#include "features/tickets/split/presentation/split_ticket_view.h"
#include "features/tickets/split_ticket_module.h"
#include "features/tickets/split_ticket_routes.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QCheckBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The sale screen's side of the route: a page under "/" that pushes
// "/split-ticket" with an open ticket and its lines, as the order menu does.
struct Screen {
    ManualClock clock; // the snack bars' turns
    // Declared before registry and window, so it is destroyed after them: members go in reverse
    // order, and the simulator outlives the services and pages that talk to it.
    SaleFixture f;
    ServiceRegistry registry;
    QWidget window;
    // Owned by window through its Qt parent, so window has to be declared first and nothing here
    // deletes the stack.
    QStackedWidget* stack = new QStackedWidget(&window);
    AppRouter* router = nullptr;
    // Bar texts in order of appearance, repeats included, so a test can count how often an error
    // was told.
    QStringList snacks;
    // One entry for each value the page hands back. It stays empty while the page is open and also
    // when the page closes without a result.
    QVariantList results;

    // The width is a parameter because the columns take their size from it;
    // columnsTakeAShareOfTheWindow() depends on that.
    explicit Screen(int width = 1024)
    {
        registerSplitTicketModule(registry);
        f.sim.registerInto(registry);
        auto* snackHost = new SnackBarHost(&window);
        QObject::connect(snackHost, &SnackBarHost::barShown, &window, [this](const QString& m) { snacks << m; });
        // The router asks this function for the sign-in status; the constant answer spares the
        // tests a login step.
        router = new AppRouter(stack, [] { return AuthenticationStatus::authenticated; });
        router->addRoute(AppRoutes::sale, [](const RouteRequest&) { return new QWidget; });
        addSplitTicketRoutes(*router, registry, [] { return SaleFixture::kRestaurant; });
        auto* layout = new QVBoxLayout(&window);
        // Without margins the stack is as wide as the window. The column widths rely on it: 360 of
        // 450 holds only if the page gets all 450 pixels.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(stack);
        window.resize(width, 700);
        window.show();
        // The sale page has to lie at the bottom before open() pushes over it. The router's depth
        // is 1 here and 2 with the split page on top.
        router->go(AppRoutes::sale);
    }

    // Reads the ticket from the fixture and turns its items into order lines, since the route
    // takes both in one map. It has to stay a void function, because a failing QCOMPARE returns
    // without a value.
    void open(const QString& ticketName)
    {
        const Ticket ticket = f.openTicket(ticketName);
        QList<OrderItem> lines;
        for (const TicketItem& item : ticket.items)
            lines.append(OrderItem::fromTicketItem(item));
        const QVariantMap argument{{QStringLiteral("ticket"), QVariant::fromValue(ticket)},
                                   {QStringLiteral("products"), QVariant::fromValue(lines)}};
        // The callback captures this, so the Screen must stay in place as long as the page can
        // still report a result.
        router->push(AppRoutes::splitTicket, argument, stack->currentWidget(),
                     [this](const QVariant& result) { results.append(result); });
        QCOMPARE(router->location(), AppRoutes::splitTicket);
    }

    // Null when the window holds no split view.
    SplitTicketController* controller() const
    {
        auto* view = window.findChild<SplitTicketView*>(QStringLiteral("splitTicketView"));
        return view ? view->controller() : nullptr;
    }

    // Searches the window at any depth and gives null when nothing has that name and type. Where
    // several widgets share a name, as the unit tiles do, it returns a single one, so those are
    // looked up through their column instead.
    template <typename T>
    T* find(const QString& name) const
    {
        return window.findChild<T*>(name);
    }

    // Columns count from 1: the ticket itself is column 1 and the drafts follow, so the draft
    // "Mesa 4 - 1" is column 2. Null past the last column, which the tests use to see that a draft
    // does not exist.
    QWidget* column(int number) const { return find<QWidget>(QStringLiteral("splitColumn%1").arg(number)); }

    // One tile stands for one unit or one weighed line. The list is empty both for a missing
    // column and for a column without units.
    QList<QWidget*> tiles(int number) const
    {
        QList<QWidget*> found;
        if (QWidget* c = column(number))
            found = c->findChildren<QWidget*>(QStringLiteral("splitItem"));
        return found;
    }

    // Joins title and total, as in "Sopa de tortilla x 1.0 | $75.0", so one comparison covers the
    // number, order, text and price of the tiles.
    QStringList tileTexts(int number) const
    {
        QStringList texts;
        for (QWidget* tile : tiles(number))
            texts.append(tile->findChild<QLabel*>(QStringLiteral("splitItemTitle"))->text() + QStringLiteral(" | ")
                         + tile->findChild<QLabel*>(QStringLiteral("splitItemTotal"))->text());
        return texts;
    }

    // Gives an empty string when the column has no total row. The column itself must exist.
    QString total(int number) const
    {
        auto* label = column(number)->findChild<QLabel*>(QStringLiteral("splitDraftTotal"));
        return label ? label->text() : QString();
    }

    // The column must exist; moveEnabled() makes sure of that by its loop condition.
    QPushButton* moveHere(int number) const
    {
        return column(number)->findChild<QPushButton*>(QStringLiteral("moveHereButton"));
    }

    // Clicks the row itself, not its checkbox. The tiles are looked up anew at each call, so the
    // index counts in the column as it is now, after any earlier move.
    void tick(int number, int index) const { QTest::mouseClick(tiles(number).at(index), Qt::LeftButton); }

    // Ticks the ticket's units at `indexes` and moves them to draft `number`;
    // false when the move does not show there.
    [[nodiscard]] bool moveUnits(std::initializer_list<int> indexes, int number) const
    {
        // Counted before the move because success is judged by growth: two units moved to a draft
        // that holds one must leave three tiles there.
        const qsizetype before = tiles(number).size();
        for (int index : indexes)
            tick(1, index);
        // click() does nothing on a disabled button, so the selection has to reach the button
        // first.
        if (!QTest::qWaitFor([&] { return moveHere(number)->isEnabled(); }))
            return false;
        moveHere(number)->click();
        return QTest::qWaitFor([&] { return tiles(number).size() == before + qsizetype(indexes.size()); });
    }

    // One flag for each column, from 1 up to the first number without a column, so the length of
    // the list also tells how many columns there are.
    QList<bool> moveEnabled() const
    {
        QList<bool> enabled;
        for (int c = 1; column(c); ++c)
            enabled.append(moveHere(c)->isEnabled());
        return enabled;
    }

    // A closed dialog may still be found until it is deleted, so tests for closing accept a hidden
    // dialog as well as a missing one.
    QDialog* dialog(const QString& name) const { return find<QDialog>(name); }
};

} // namespace

// The split screen driven offscreen over the simulator.
class TestSplitTicketScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The page starts with the ticket and one empty draft named after it. A line of three tacos
    // becomes three tiles of $39.0, and 117 + 55 + 75 gives the total of $247.0.
    void itShowsTheTicketUnitByUnitWithTotals()
    {
        Screen s;
        s.open(QStringLiteral("Mesa 4"));
        QCOMPARE(s.column(1)->findChild<QLabel*>("splitColumnName")->text(), QStringLiteral("Mesa 4"));
        QCOMPARE(s.column(2)->findChild<QLabel*>("splitColumnName")->text(), QStringLiteral("Mesa 4 - 1"));
        QVERIFY(!s.column(3));
        QCOMPARE(s.tileTexts(1), (QStringList{"Tacos al pastor x 1.0 | $39.0", "Tacos al pastor x 1.0 | $39.0",
                                              "Tacos al pastor x 1.0 | $39.0", "Agua de horchata(Litro) x 1.0 | $55.0",
                                              "Sopa de tortilla x 1.0 | $75.0"}));
        QCOMPARE(s.total(1), QStringLiteral("$247.0"));
        // An empty draft has no total row.
        QVERIFY(s.tiles(2).isEmpty());
        QCOMPARE(s.total(2), QString());
    }

    // Pieces are split into units, weights are not: 0.75 of carnitas stays a single tile, while
    // two orders of tortillas give two. The total is 285 + 15 + 15 = 315.
    void aWeighedLineStaysWholeAtItsWeight()
    {
        Screen s;
        s.open(QStringLiteral("Sr. Gómez"));
        QCOMPARE(s.tileTexts(1), (QStringList{"Carnitas por kilo x 0.75 | $285.0", "Orden de tortillas x 1.0 | $15.0",
                                              "Orden de tortillas x 1.0 | $15.0"}));
        QCOMPARE(s.total(1), QStringLiteral("$315.0"));
    }

    // Units selected in column 1 can go to either draft but not to the column they are already in,
    // hence false, true, true. Without a selection no button is enabled, and a finished move
    // clears the selection too.
    void moveHereIsEnabledOnlyForOtherDrafts()
    {
        Screen s;
        s.open(QStringLiteral("Mesa 4"));
        QTest::mouseClick(s.column(1)->findChild<QToolButton*>("addTicketButton"), Qt::LeftButton);
        QTRY_VERIFY(s.column(3));
        QCOMPARE(s.column(3)->findChild<QLabel*>("splitColumnName")->text(), QStringLiteral("Mesa 4 - 2"));
        QCOMPARE(s.moveEnabled(), (QList<bool>{false, false, false}));

        s.tick(1, 0);
        QTRY_COMPARE(s.moveEnabled(), (QList<bool>{false, true, true}));
        QVERIFY(s.tiles(1).at(0)->findChild<QCheckBox*>("splitItemCheck")->isChecked());
        // The checkbox toggles as the row does.
        s.tiles(1).at(0)->findChild<QCheckBox*>("splitItemCheck")->click();
        QTRY_COMPARE(s.moveEnabled(), (QList<bool>{false, false, false}));
        QVERIFY(!s.tiles(1).at(0)->findChild<QCheckBox*>("splitItemCheck")->isChecked());

        // Tiles 1 and 3 are a taco and the agua, so the draft gets 39 + 55 = 94 and the ticket
        // keeps 247 - 94 = 153.
        s.tick(1, 1);
        s.tick(1, 3);
        QTRY_VERIFY(s.moveHere(2)->isEnabled());
        s.moveHere(2)->click();
        QTRY_COMPARE(s.tileTexts(2),
                     (QStringList{"Tacos al pastor x 1.0 | $39.0", "Agua de horchata(Litro) x 1.0 | $55.0"}));
        QCOMPARE(s.total(2), QStringLiteral("$94.0"));
        QCOMPARE(s.total(1), QStringLiteral("$153.0"));
        QCOMPARE(s.moveEnabled(), (QList<bool>{false, false, false}));
    }

    // Saving joins the units again: the two taco tiles come from one ticket line and are sent as
    // one item with quantity 2, not as two items.
    void savingClosesWithTrueAndTheTicketIsSplit()
    {
        Screen s;
        s.open(QStringLiteral("Mesa 4"));
        QVERIFY(s.moveUnits({0, 1}, 2));
        s.find<QPushButton>("splitSaveButton")->click();
        QTRY_COMPARE(s.router->location(), AppRoutes::sale);
        QCOMPARE(s.results, QVariantList{true});
        const QList<SimRequest> sent = s.f.requestsTo("POST", "/tickets/move-and-create");
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(sent.first().body).object();
        QCOMPARE(body.value("items").toArray(), (QJsonArray{QJsonObject{{"itemId", 1}, {"quantity", 2}}}));
        // The simulator has carried out the split, so the new ticket can be read back under the
        // draft's name.
        QCOMPARE(s.f.openTicket(QStringLiteral("Mesa 4 - 1")).items.first().quantity, qint64(2));
    }

    // The error text of the server's answer becomes the text of the bar. The page stays open with
    // its drafts, so the same split can be saved again once the fault is gone.
    void aFailedSaveKeepsTheDraftsAndTellsWhyAtEveryChange()
    {
        Screen s;
        s.open(QStringLiteral("Mesa 4"));
        QVERIFY(s.moveUnits({0}, 2));
        s.f.sim.simulator().setFault("POST", "/tickets/move-and-create",
                                     SimFault::answer(400, {{"error", "Ticket cerrado"}}));
        s.find<QPushButton>("splitSaveButton")->click();
        QTRY_COMPARE(s.snacks, QStringList{"Ticket cerrado"});
        QCOMPARE(s.router->location(), AppRoutes::splitTicket);
        QVERIFY(s.find<QPushButton>("splitSaveButton")->isVisible());
        // Four of the five units remain and one is in the draft, just as before the failed save.
        QCOMPARE(s.tiles(1).size(), 4);
        QCOMPARE(s.tiles(2).size(), 1);
        // Every later change tells it again.
        s.tick(1, 0);
        // The bars take their turns by the manual clock; moving it on lets the repeated message
        // appear without a real wait.
        s.clock.advance(std::chrono::seconds(3));
        QTRY_COMPARE(s.snacks, (QStringList{"Ticket cerrado", "Ticket cerrado"}));
        // A failed save must not be reported to the sale screen, so nothing has been recorded yet.
        QCOMPARE(s.results, QVariantList{});
        // Saved at last: the failure's bar does not stay over the sale screen.
        s.f.sim.simulator().clearFaults();
        s.find<QPushButton>("splitSaveButton")->click();
        QTRY_COMPARE(s.results, QVariantList{true});
        auto* host = s.window.findChild<SnackBarHost*>();
        QVERIFY(host);
        QVERIFY(!host->currentBar());
    }

    // The simulator gives no answer here, which keeps the save loading while the controls are
    // tried one by one.
    void whileSavingNothingCanBeChanged()
    {
        Screen s;
        s.open(QStringLiteral("Mesa 4"));
        QVERIFY(s.moveUnits({0}, 2));
        // Another unit is selected before saving. Otherwise the move button would be disabled for
        // want of a selection, and the check during the save would prove nothing.
        s.tick(1, 0);
        QTRY_VERIFY(s.moveHere(2)->isEnabled());
        s.f.sim.simulator().setFault("POST", "/tickets/move-and-create", SimFault::noAnswer());
        s.find<QPushButton>("splitSaveButton")->click();
        QTRY_VERIFY(s.find<QProgressBar>("splitSaveProgress")->isVisible());
        // Waits for the first request to arrive, so the count after the second press is compared
        // with a settled 1.
        QTRY_COMPARE(s.f.requestsTo("POST", "/tickets/move-and-create").size(), 1);
        QVERIFY(!s.find<QPushButton>("splitSaveButton")->isVisible());
        QCOMPARE(s.moveEnabled(), (QList<bool>{false, false}));
        QVERIFY(!s.column(1)->findChild<QToolButton*>("addTicketButton")->isEnabled());
        QVERIFY(!s.column(1)->findChild<QToolButton*>("editTicketButton")->isEnabled());
        QVERIFY(!s.tiles(1).at(1)->findChild<QCheckBox*>("splitItemCheck")->isEnabled());
        // The row takes clicks apart from its checkbox, so a disabled checkbox does not show that
        // the selection is locked. Comparing the state before and after a click on the row does.
        const QList<SplitTicketItem> selected = s.controller()->state().selectedItems;
        s.tick(1, 1);
        QCOMPARE(s.controller()->state().selectedItems, selected);
        // A second press sends nothing more.
        s.find<QPushButton>("splitSaveButton")->click();
        // click() works on a hidden button as long as it is enabled, so hiding the save button
        // would not be enough to stop a second request.
        QCOMPARE(s.f.requestsTo("POST", "/tickets/move-and-create").size(), 1);
        QCOMPARE(s.controller()->state().saveStatus, BlocDataStatus::loading);
    }

    // While the split is saved the page cannot be left, and its success
    // reaches the sale screen, also when another page covered it meanwhile.
    void actingWhileTheSplitSaves_data()
    {
        QTest::addColumn<QString>("act");
        QTest::newRow("back arrow") << "back arrow";
        QTest::newRow("keyboard back") << "keyboard back";
        QTest::newRow("a page over it") << "a page over it";
    }

    // Each row tries one action while the answer is held back. All of them must end alike: true
    // reported once, the sale page alone in the router, and a single request sent.
    void actingWhileTheSplitSaves()
    {
        QFETCH(QString, act);
        Screen s;
        s.open(QStringLiteral("Mesa 4"));
        QVERIFY(s.moveUnits({0}, 2));
        s.f.sim.simulator().holdAnswers("POST", "/tickets/move-and-create");
        s.find<QPushButton>("splitSaveButton")->click();
        // The action has to fall into the time of the save, so the test waits until the simulator
        // really holds the request.
        QTRY_COMPARE(s.f.sim.simulator().heldCount(), 1);

        if (act == "back arrow") {
            auto* back = s.find<QToolButton>("backButton");
            QVERIFY(!back->isEnabled());
            QTest::mouseClick(back, Qt::LeftButton);
        } else if (act == "keyboard back") {
            QTest::keyClick(s.router->currentPage(), Qt::Key_Escape);
        } else {
            s.router->push(AppRoutes::sale);
        }
        // The question about unsaved changes must not come up either, since the page cannot be
        // left before the answer arrives.
        QVERIFY(!s.dialog("discardChangesDialog"));

        s.f.sim.simulator().releaseHeld();
        if (act == "a page over it") {
            QTRY_COMPARE(s.controller()->state().saveStatus, BlocDataStatus::success);
            // The pages are now sale, split and sale. The split has succeeded, but its page lies
            // under another one and holds its result back until pop() uncovers it; then it closes
            // by itself and the depth falls to 1.
            QCOMPARE(s.router->depth(), 3);
            QVERIFY(s.results.isEmpty());
            s.router->pop();
        }
        QTRY_COMPARE(s.results, QVariantList{true});
        QCOMPARE(s.router->location(), AppRoutes::sale);
        QCOMPARE(s.router->depth(), 1);
        QCOMPARE(s.f.requestsTo("POST", "/tickets/move-and-create").size(), 1);
    }

    void leavingAsksFirst_data()
    {
        QTest::addColumn<bool>("discard");
        QTest::addColumn<bool>("escape"); // the keyboard's back instead of the arrow
        QTest::newRow("keep editing") << false << false;
        QTest::newRow("discard") << true << false;
        QTest::newRow("discard by the keyboard") << true << true;
    }

    // A unit moved to a draft counts as an unsaved change, so the arrow and Escape both bring up
    // the dialog. Keeping leaves the draft as it was, discarding closes the page without a result,
    // and neither sends a request.
    void leavingAsksFirst()
    {
        QFETCH(bool, discard);
        QFETCH(bool, escape);
        Screen s;
        s.open(QStringLiteral("Mesa 4"));
        QVERIFY(s.moveUnits({0}, 2));
        if (escape)
            QTest::keyClick(s.router->currentPage(), Qt::Key_Escape);
        else
            QTest::mouseClick(s.find<QToolButton>("backButton"), Qt::LeftButton);
        QTRY_VERIFY(s.dialog("discardChangesDialog"));
        QCOMPARE(s.find<QLabel>("discardChangesDialogTitle")->text(), QStringLiteral("Cambios no guardados"));
        s.find<QPushButton>(discard ? "discardChangesDialogAccept" : "discardChangesDialogKeep")->click();
        if (discard) {
            QTRY_COMPARE(s.router->location(), AppRoutes::sale);
            QCOMPARE(s.results, QVariantList{});
        } else {
            QTRY_VERIFY(!s.dialog("discardChangesDialog") || !s.dialog("discardChangesDialog")->isVisible());
            QCOMPARE(s.router->location(), AppRoutes::splitTicket);
            QCOMPARE(s.tiles(2).size(), 1);
        }
        QVERIFY(s.f.requestsTo("POST", "/tickets/move-and-create").isEmpty());
    }

    // Each draft is saved by its own request, so a save can succeed for one and fail for the next.
    // The message, the mark on the column and the result on leaving must all reflect that
    // half-done state.
    void leavingAfterAPartlyFailedSaveReloadsTheSaleScreen()
    {
        Screen s;
        s.open(QStringLiteral("Mesa 4"));
        QTest::mouseClick(s.column(1)->findChild<QToolButton*>("addTicketButton"), Qt::LeftButton);
        QTRY_VERIFY(s.column(3));
        QVERIFY(s.moveUnits({0}, 2));
        // Index 0 again, because the first move took the former tile 0 away; this one is the
        // second taco.
        QVERIFY(s.moveUnits({0}, 3));
        // after(1) lets one request through before the fault answers, so the first draft is
        // created and the second is refused.
        s.f.sim.simulator().setFault("POST", "/tickets/move-and-create",
                                     SimFault::answer(500, {{"error", "Caja ocupada"}}).after(1));
        s.find<QPushButton>("splitSaveButton")->click();
        QTRY_COMPARE(s.snacks.size(), 1);
        QVERIFY(s.snacks.first().contains(QStringLiteral("Mesa 4 - 1")));
        QVERIFY(s.column(2)->findChild<QLabel*>("splitColumnCreated")->isVisible());
        QVERIFY(!s.column(3)->findChild<QLabel*>("splitColumnCreated")->isVisible());
        // The first draft is a real ticket by now, so its name can no longer be edited here.
        QVERIFY(!s.column(2)->findChild<QToolButton*>("editTicketButton")->isEnabled());

        QTest::mouseClick(s.find<QToolButton>("backButton"), Qt::LeftButton);
        QTRY_VERIFY(s.dialog("discardChangesDialog"));
        s.find<QPushButton>("discardChangesDialogAccept")->click();
        QTRY_COMPARE(s.router->location(), AppRoutes::sale);
        // Discarding otherwise gives no result, as in leavingAsksFirst(). Here a ticket was
        // created and units left the original one, so the sale screen has to be told.
        QCOMPARE(s.results, QVariantList{true});
    }

    // A name that is too short keeps the dialog open and the column's name unchanged; only an
    // accepted one reaches the column and the controller's state.
    void theEditDialogRenamesADraft()
    {
        Screen s;
        s.open(QStringLiteral("Mesa 4"));
        QTest::mouseClick(s.column(2)->findChild<QToolButton*>("editTicketButton"), Qt::LeftButton);
        QTRY_VERIFY(s.dialog("editSplitTicketDialog"));
        auto* name = s.find<QLineEdit>("splitTicketNameField");
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Mesa 4 - 1"));
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Ab"));
        s.find<QPushButton>("splitTicketSaveButton")->click();
        auto* error = s.find<QLabel>("splitTicketNameFieldError");
        QVERIFY(error->isVisibleTo(s.dialog("editSplitTicketDialog")));
        QCOMPARE(error->text(), QStringLiteral("Ingresa un valor mayor a 3 caracteres"));
        QVERIFY(s.dialog("editSplitTicketDialog")->isVisible());
        QCOMPARE(s.column(2)->findChild<QLabel*>("splitColumnName")->text(), QStringLiteral("Mesa 4 - 1"));

        // The field still holds "Ab", so typing "uela" after it makes "Abuela", which is long
        // enough.
        QTest::keyClicks(name, QStringLiteral("uela"));
        QTest::keyClicks(s.find<QPlainTextEdit>("splitTicketCommentField"), QStringLiteral("Paga aparte"));
        s.find<QPushButton>("splitTicketSaveButton")->click();
        QTRY_VERIFY(!s.dialog("editSplitTicketDialog") || !s.dialog("editSplitTicketDialog")->isVisible());
        QTRY_COMPARE(s.column(2)->findChild<QLabel*>("splitColumnName")->text(), QStringLiteral("Abuela"));
        // The state's list counts from 0 and starts with the ticket itself, so index 1 is the
        // draft shown in column 2.
        QCOMPARE(s.controller()->state().tickets.at(1).comments, QStringLiteral("Paga aparte"));
    }

    // The widths lie on both sides of each step. Up to 450 a column takes 80 percent (360), from
    // 451 to 730 half (225.5 is cut to 225, and 730 gives 365), and from 731 on 30 percent.
    void columnsTakeAShareOfTheWindow_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("columnWidth");
        QTest::newRow("450") << 450 << 360;
        QTest::newRow("451") << 451 << 225;
        QTest::newRow("730") << 730 << 365;
        QTest::newRow("731") << 731 << 219; // 219.3 on a whole-pixel screen
    }

    void columnsTakeAShareOfTheWindow()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, columnWidth);
        Screen s(windowWidth);
        s.open(QStringLiteral("Mesa 4"));
        QTRY_COMPARE(s.column(1)->width(), columnWidth);
        QCOMPARE(s.column(2)->width(), columnWidth);
    }

    // Both map entries are there with the right types, but the ticket is a default one and the
    // list is empty. The route has to look at the contents, not just at the keys, and build no
    // view.
    void aTicketWithoutItsSavedLinesCannotOpen()
    {
        Screen s;
        s.router->push(AppRoutes::splitTicket, QVariantMap{{QStringLiteral("ticket"), QVariant::fromValue(Ticket())},
                                                           {QStringLiteral("products"),
                                                            QVariant::fromValue(QList<OrderItem>{})}});
        QVERIFY(!s.find<QWidget>("splitTicketView"));
    }
};

// QTEST_MAIN creates the application object the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSplitTicketScreen)
#include "test_split_ticket_screen.moc"
