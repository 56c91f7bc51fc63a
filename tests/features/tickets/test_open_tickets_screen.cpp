#include "support/kitchen_screen_listener.h"
#include "support/root_view_rig.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/screen_lookup.h"

#include "core/local_store/store_keys.h"
#include "features/kitchen/kitchen_module.h"
#include "features/tickets/open_tickets_module.h"
#include "features/tickets/open_tickets_routes.h"
#include "features/tickets/presentation/open_tickets/open_tickets_controller.h"
#include "features/tickets/presentation/open_tickets/open_tickets_page.h"
#include "features/tickets/presentation/open_tickets/open_tickets_view.h"
#include "model/records/typed_records.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/widgets/dialog_answer_seam.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The printing controller as the screen sees it: what it was handed.
class RecordedPrints : public PrintRequests {
public:
    // Keeps a copy of the event, so tests can look into it after the page has moved on.
    void add(const PrintingEvent& event) override { events << event; }
    PrintingActivity activity() const override { return {}; }

    QList<PrintingEvent> events;
};

// "/tickets" over the simulator (demo seed) and a real store, pushed from a
// stand-in sale screen that records what the page closes with. Kitchen
// screens are reached for real; prints are recorded.
struct Screen : OnManualClock, RootViewRig {
    // Read through the hook when the page asks for it, not when the rig is built, so a test can
    // change permissions after construction but should do so before open().
    Employee employee = SaleFixture::waiter();
    RecordedPrints prints;
    QList<QVariant> results;

    // The manual clock is the first base class, so it is in place before the rig is built. The
    // routes are added before the window is shown.
    explicit Screen(QSize size = {1024, 768}) : RootViewRig(&modules)
    {
        standInForSale();
        addOpenTicketsRoutes(router(), registry, [this] {
            OpenTicketsHooks hooks;
            hooks.prefs = [] {
                AppPrefs prefs;
                prefs.restaurant.id = SaleFixture::kRestaurant;
                prefs.tpv.name = QStringLiteral("Caja principal");
                return prefs;
            };
            hooks.employee = [this] { return employee; };
            // The real sender from the kitchen module, which is why modules() registers that
            // module too. It lets the tests receive actual messages on a listening socket.
            hooks.kitchen = registry.get<KitchenOrderSender>();
            hooks.printing = &prints;
            return hooks;
        });
        show(size);
    }

    // Static because it is handed to the base class constructor, which runs before this object's
    // own members exist.
    static void modules(ServiceRegistry& registry)
    {
        registerOpenTicketsModule(registry);
        registerKitchenModule(registry);
    }

    // Pushes the page on top of the current one. The callback stores the value the page closes
    // with; closing by the back arrow leaves results empty.
    void open()
    {
        router().push(AppRoutes::tickets, {}, router().currentPage(), [this](const QVariant& r) { results << r; });
    }

    // Null while another page, such as the PIN page, is on top. Tests that call through it
    // directly must have the tickets page in front.
    OpenTicketsView* view() const
    {
        auto* page = qobject_cast<OpenTicketsPage*>(router().currentPage());
        return page ? page->view() : nullptr;
    }

    // Also false when the tickets page is not in front, so it can be polled at any moment without
    // a null check.
    bool loaded() const { return view() && view()->controller().state().loadStatus == BlocDataStatus::success; }

    QWidget* card(qint64 id) const { return visible<QWidget>(QStringLiteral("openTicketCard%1").arg(id)); }

    // Gives an empty text when the card or the label is missing, so a comparison fails with a
    // readable message instead of crashing on a null pointer.
    QString cardText(qint64 id, const QString& label) const
    {
        QWidget* c = card(id);
        auto* l = c ? c->findChild<QLabel*>(label) : nullptr;
        return l ? l->text() : QString();
    }

    // The ids of the visible cards, top to bottom.
    QList<qint64> shownIds() const
    {
        QList<std::pair<int, qint64>> found;
        for (QWidget* w : app->findChildren<QWidget*>()) {
            // Takes the id from the object name: the prefix "openTicketCard" is 14 characters
            // long, so "openTicketCard2" gives 2. The height is measured against the application's
            // root widget, because cards may sit in different parents.
            if (w->isVisible() && w->objectName().startsWith(QStringLiteral("openTicketCard")))
                found.append({w->mapTo(app.get(), QPoint()).y(), w->objectName().mid(14).toLongLong()});
        }
        // Pairs sort by height first, which gives the order on screen; the search for children
        // does not promise that order.
        std::sort(found.begin(), found.end());
        QList<qint64> ids;
        for (const auto& [y, id] : found)
            ids << id;
        return ids;
    }

    // Uses the card without a null check, as tap() does, so a test waits for the card before
    // calling either.
    void tick(qint64 id) { QTest::mouseClick(card(id)->findChild<QCheckBox*>(QStringLiteral("ticketCheck")), Qt::LeftButton); }
    void tap(qint64 id) { QTest::mouseClick(card(id)->findChild<QWidget*>(QStringLiteral("ticketTapArea")), Qt::LeftButton); }
    void click(const QString& name) { QTest::mouseClick(visible<QAbstractButton>(name), Qt::LeftButton); }

    // One kitchen screen whose printing group holds every category of the
    // seed's open tickets.
    void storeKitchenScreen(const QString& address)
    {
        // The stored list is needed here just for its category ids. The request counts as a
        // download of the open tickets, which matters to a test that counts them.
        const Result<QList<Ticket>> open = runTask(f.ticketsRepository->refreshOpenTickets(SaleFixture::kRestaurant));
        PrintingGroup group{1, QStringLiteral("Cocina"), {}};
        for (const Ticket& ticket : open.value()) {
            // Two lines of the same category add it twice; the group is not reduced to distinct
            // categories.
            for (const TicketItem& item : ticket.items)
                group.categories.append(Category{item.categoryId, QStringLiteral("Categoría"), QString()});
        }
        const KitchenDevice device{1, QStringLiteral("Cocina"), address, 3, {group}};
        // Saved in the local store under the kitchen devices key, so it has to happen before the
        // deletion that should reach this screen.
        runTask(f.store->saveLocal(StoreKeys::kitchenDevices, storedList<KitchenDeviceModel>({device})));
    }
};

// Lists the ticket id of each received message in order of arrival. A message that is not a JSON
// object would show up as 0 and fail the comparison.
QList<qint64> messageTicketIds(const KitchenScreenListener& screen)
{
    QList<qint64> ids;
    for (const QByteArray& message : screen.messages())
        ids << QJsonDocument::fromJson(message).object().value(QStringLiteral("id")).toInteger();
    return ids;
}

// Mesa 4 (id 1, Lucía) and Sr. Gómez (id 2, Carlos) of the seed.
constexpr qint64 kMesa4 = 1;
constexpr qint64 kGomez = 2;

} // namespace

// The open-tickets screen driven offscreen over the simulator.
class TestOpenTicketsScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void othersAreShownWithThePermissionOrAfterAPin_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("may manage open tickets") << true;
        QTest::newRow("asks for a PIN") << false;
    }

    // With the permission the other employees' tickets appear at once. Without it they are hidden
    // behind a button that leads to the PIN page, and a successful PIN shows them for this page
    // without changing the employee's permission.
    void othersAreShownWithThePermissionOrAfterAPin()
    {
        QFETCH(bool, allowed);
        Screen s;
        s.employee.manageOpenTickets = allowed;
        s.open();
        QTRY_VERIFY(s.loaded());
        // Diego has no tickets of his own in the seed.
        QVERIFY(!s.visible<QLabel>(QStringLiteral("myTicketsHeading")));
        if (!allowed) {
            QVERIFY(!s.visible<QLabel>(QStringLiteral("allTicketsHeading")));
            // With no tickets of one's own and the others hidden, there is not a single card to
            // show.
            QVERIFY(s.shownIds().isEmpty());
            s.click(QStringLiteral("showAllTicketsButton"));
            QCOMPARE(s.app->router()->location(), AppRoutes::pinCode);
            // Closing the PIN page with true stands for an accepted PIN; no code is typed in this
            // test.
            s.app->router()->pop(true);
            QTRY_VERIFY(s.visible<QLabel>(QStringLiteral("allTicketsHeading")));
            // It stays unlocked across reloads.
            s.view()->reload();
            QTRY_VERIFY(s.loaded());
        }
        QTRY_VERIFY(s.visible<QLabel>(QStringLiteral("allTicketsHeading")));
        QCOMPARE(s.shownIds(), (QList<qint64>{kMesa4, kGomez}));
        QVERIFY(!s.visible<QPushButton>(QStringLiteral("showAllTicketsButton")));
    }

    // Closing the PIN page without a value counts as giving up: the button stays and the state
    // does not unlock.
    void leavingThePinKeepsOthersHidden()
    {
        Screen s;
        s.open();
        QTRY_VERIFY(s.loaded());
        s.click(QStringLiteral("showAllTicketsButton"));
        s.app->router()->pop();
        QVERIFY(s.visible<QPushButton>(QStringLiteral("showAllTicketsButton")));
        QVERIFY(!s.view()->controller().state().showAll);
    }

    void cardsShowNameAgeEmployeeAndAmount()
    {
        Screen s;
        s.employee.manageOpenTickets = true;
        // The seed's Mesa 4 was last changed 2026-12-16 19:20 UTC.
        s.clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(21, 50), Qt::UTC));
        // Opened after the clock is set. From 19:20 to 21:50 is 9000 seconds, which gives the two
        // hours and 30 minutes checked below.
        s.open();
        QTRY_VERIFY(s.card(kMesa4));
        QCOMPARE(s.cardText(kMesa4, QStringLiteral("ticketName")), QStringLiteral("Mesa 4"));
        QCOMPARE(s.cardText(kMesa4, QStringLiteral("ticketAge")), QStringLiteral("2 horas y 30 minutos"));
        QCOMPARE(s.cardText(kMesa4, QStringLiteral("ticketEmployee")), QStringLiteral("Lucía Hernández"));
        // 3 x (22.00 + options 5.00 and 12.00) + 55.00 + 75.00
        QCOMPARE(s.cardText(kMesa4, QStringLiteral("ticketAmount")), QStringLiteral("$ 247.00"));
        // 0.750 kg of carnitas priced 285.00 + 2 x 15.00
        QCOMPARE(s.cardText(kGomez, QStringLiteral("ticketAmount")), QStringLiteral("$ 315.00"));
    }

    void sortMenuAndSearchReorderTheCards()
    {
        Screen s;
        s.employee.manageOpenTickets = true;
        s.open();
        QTRY_VERIFY(s.loaded());
        QTRY_COMPARE(s.shownIds(), (QList<qint64>{kMesa4, kGomez}));
        // The menu is never popped up. Its actions are found by object name and triggered
        // directly, which avoids a modal menu in an offscreen run.
        auto* menu = s.app->findChild<QMenu*>(QStringLiteral("ticketsSortMenu"));
        // The first entry cannot be chosen; the sort orders come after it.
        QVERIFY(menu->actions().first()->isEnabled() == false);
        QVERIFY(menu->findChild<QAction*>(QStringLiteral("sortBy_name"))->isChecked());
        menu->findChild<QAction*>(QStringLiteral("sortBy_amount"))->trigger();
        // Highest amount first: 315.00 for ticket 2 against 247.00 for ticket 1, the reverse of
        // the order by name.
        QTRY_COMPARE(s.shownIds(), (QList<qint64>{kGomez, kMesa4}));
        QVERIFY(menu->findChild<QAction*>(QStringLiteral("sortBy_amount"))->isChecked());

        auto* search = s.visible<QLineEdit>(QStringLiteral("ticketsSearchField"));
        // Lucía's ticket, by its employee.
        QTest::keyClicks(search, QStringLiteral("LUC"));
        QTRY_COMPARE(s.shownIds(), QList<qint64>{kMesa4});
        // Deleting characters widens the list again.
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClick(search, Qt::Key_Backspace);
        // Three backspaces empty the field, so both cards return, although the list had been
        // narrowed to one.
        QTRY_COMPARE(s.shownIds().size(), 2);
    }

    // The buttons depend on the selection: they appear with the first ticked card and go when the
    // same card is clicked a second time.
    void actionsShowOnlyWhileTicketsAreTicked()
    {
        Screen s;
        s.employee.manageOpenTickets = true;
        s.open();
        QTRY_VERIFY(s.card(kMesa4));
        QVERIFY(!s.visible<QToolButton>(QStringLiteral("deleteTicketsButton")));
        s.tick(kMesa4);
        QTRY_VERIFY(s.visible<QToolButton>(QStringLiteral("deleteTicketsButton")));
        QVERIFY(s.visible<QToolButton>(QStringLiteral("moveTicketsButton")));
        QVERIFY(s.visible<QToolButton>(QStringLiteral("assignTicketsButton")));
        QVERIFY(s.card(kMesa4)->findChild<QCheckBox*>(QStringLiteral("ticketCheck"))->isChecked());
        s.tick(kMesa4);
        QTRY_VERIFY(!s.visible<QToolButton>(QStringLiteral("deleteTicketsButton")));
    }

    // Ticks one card and taps the other. The page closes with the tapped ticket and pays no
    // attention to the ticked one.
    void tappingAClosesWithThatTicket()
    {
        Screen s;
        s.employee.manageOpenTickets = true;
        s.open();
        QTRY_VERIFY(s.card(kGomez));
        s.tick(kMesa4);
        QTRY_VERIFY(s.card(kGomez));
        s.tap(kGomez);
        QTRY_COMPARE(s.app->router()->location(), AppRoutes::sale);
        // One close gives one result, which carries the whole ticket as a value and not just its
        // id.
        QCOMPARE(s.results.size(), 1);
        QCOMPARE(s.results.first().value<Ticket>().name, QStringLiteral("Sr. Gómez"));
    }

    void theBackArrowClosesWithNothing()
    {
        Screen s;
        s.open();
        QTRY_VERIFY(s.loaded());
        s.click(QStringLiteral("backButton"));
        QTRY_COMPARE(s.app->router()->location(), AppRoutes::sale);
        // No value reaches the callback, so the sale screen can tell leaving from choosing a
        // ticket.
        QVERIFY(s.results.isEmpty());
    }

    // Both rows expect the same outcome; they differ in window width and in whether a PIN is
    // needed. The permission in question is the one for deleting, apart from the one that shows
    // other employees' tickets.
    void deletingTwoWithOneRefusedAnnouncesOnlyTheOther_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("wide, allowed") << 1024 << true;
        QTest::newRow("narrow, authorised by PIN") << 600 << false;
    }

    void deletingTwoWithOneRefusedAnnouncesOnlyTheOther()
    {
        QFETCH(int, width);
        QFETCH(bool, allowed);
        KitchenScreenListener kitchen;
        QVERIFY(kitchen.isListening());
        Screen s({width, 700});
        // Stored before the page opens, with every category of the seeded tickets, so a cancelled
        // ticket is not left out because its category belongs to no screen.
        s.storeKitchenScreen(kitchen.address());
        s.employee.manageOpenTickets = true;
        s.employee.deleteOpenTicketItems = allowed;
        // Fails ticket 1 alone; ticket 2 gets the simulator's normal answer, which produces the
        // mixed outcome.
        s.f.sim.simulator().setFault("PUT", "/tickets/1/cancel", SimFault::answer(500, {{"error", "Caído"}}));
        s.open();
        QTRY_VERIFY(s.card(kMesa4));
        s.tick(kMesa4);
        QTRY_VERIFY(s.card(kGomez));
        s.tick(kGomez);
        // In place before the click, so that the confirmation is answered without a person. It
        // lasts to the end of the test.
        ScopedDialogAnswer accept(DialogAnswer::accept);
        QTRY_VERIFY(s.visible<QToolButton>(QStringLiteral("deleteTicketsButton")));
        s.click(QStringLiteral("deleteTicketsButton"));
        if (!allowed) {
            QCOMPARE(s.app->router()->location(), AppRoutes::pinCode);
            // Accepting the dialog is not enough without the permission: no cancellation is sent
            // while the PIN page is still open.
            QVERIFY(s.f.requestsTo("PUT", "/tickets/2/cancel").isEmpty());
            s.app->router()->pop(true);
        }
        QTRY_COMPARE(s.f.requestsTo("PUT", "/tickets/2/cancel").size(), 1);
        // Needs no waiting: ticket 1 was ticked first, so its request has gone out by the time
        // ticket 2's is seen.
        QCOMPARE(s.f.requestsTo("PUT", "/tickets/1/cancel").size(), 1);

        // Two tickets were ticked, so the message names the one that was refused.
        QTRY_COMPARE(s.snacks, QStringList{"Mesa 4: Error al cancelar la cuenta"});
        // Only the confirmed cancellation reaches the kitchen and the printers.
        QTRY_COMPARE(messageTicketIds(kitchen), QList<qint64>{kGomez});
        QTRY_COMPARE(s.prints.events.size(), 1);
        // The event is nested: a print request wraps the event that says what to print. get_if
        // gives null for another kind, so each level is checked before it is used.
        const auto* requested = std::get_if<PrintRequestedEvent>(&s.prints.events.first());
        QVERIFY(requested);
        const auto* cancelled = std::get_if<PrintCancelledTicketsEvent>(&requested->event);
        QVERIFY(cancelled);
        QCOMPARE(cancelled->tickets.size(), 1);
        QCOMPARE(cancelled->tickets.first().id, kGomez);
        // The name comes from the preferences hook of the rig, so this also shows that the page
        // passes it on to the printers.
        QCOMPARE(cancelled->tpvName, QStringLiteral("Caja principal"));
        // The list is read again: the refused ticket stays.
        QTRY_COMPARE(s.shownIds(), QList<qint64>{kMesa4});
    }

    void aDeletionAllRefusedKeepsListAndSelection()
    {
        Screen s;
        s.employee.manageOpenTickets = true;
        s.employee.deleteOpenTicketItems = true;
        // The {id} pattern covers every ticket, so whatever is ticked gets refused.
        s.f.sim.simulator().setFault("PUT", "/tickets/{id}/cancel", SimFault::answer(400, {{"error", "No"}}));
        s.open();
        QTRY_VERIFY(s.card(kMesa4));
        s.tick(kMesa4);
        ScopedDialogAnswer accept(DialogAnswer::accept);
        QTRY_VERIFY(s.visible<QToolButton>(QStringLiteral("deleteTicketsButton")));
        s.click(QStringLiteral("deleteTicketsButton"));
        // One ticket was ticked, so the message comes without a name in front.
        QTRY_COMPARE(s.snacks, QStringList{"Error al cancelar la cuenta"});
        QTRY_VERIFY(s.card(kMesa4));
        QVERIFY(s.card(kMesa4)->findChild<QCheckBox*>(QStringLiteral("ticketCheck"))->isChecked());
        QVERIFY(s.prints.events.isEmpty());
        // The single download is the one made on opening. With nothing cancelled the list is not
        // read again, and a reload would have emptied the selection.
        QCOMPARE(s.f.requestsTo("GET", "/tickets/open").size(), 1);
    }

    // While tickets are cancelled the page holds still and stays: nothing
    // pressed meanwhile sends a cancellation again or loses the kitchen's.
    void actingWhileTicketsAreCancelled_data()
    {
        // The text is compared in the test's branches, so it must match them exactly; a value
        // matching none of the earlier branches runs the search case.
        QTest::addColumn<QString>("act");
        QTest::newRow("delete again") << "delete again";
        QTest::newRow("tick another") << "tick another";
        QTest::newRow("tap a ticket") << "tap a ticket";
        QTest::newRow("back") << "back";
        QTest::newRow("search") << "search";
    }

    void actingWhileTicketsAreCancelled()
    {
        QFETCH(QString, act);
        Screen s;
        s.employee.manageOpenTickets = true;
        s.employee.deleteOpenTicketItems = true;
        s.open();
        QTRY_VERIFY(s.card(kGomez) && s.card(kMesa4));
        s.tick(kGomez);
        // Holds back the answer, which keeps the deletion under way for as long as the test needs.
        // It has to be set before the click.
        s.f.sim.simulator().holdAnswers("PUT", "/tickets/{id}/cancel");
        ScopedDialogAnswer accept(DialogAnswer::accept);
        QTRY_VERIFY(s.visible<QToolButton>(QStringLiteral("deleteTicketsButton")));
        s.click(QStringLiteral("deleteTicketsButton"));
        // Waits until the request has reached the simulator; acting earlier could test the page
        // before the deletion had started.
        QTRY_COMPARE(s.f.sim.simulator().heldCount(), 1);
        QVERIFY(s.visible<QWidget>(QStringLiteral("deleteTicketsProgress")));

        if (act == "delete again") {
            auto* remove = s.visible<QToolButton>(QStringLiteral("deleteTicketsButton"));
            QVERIFY(!remove->isEnabled());
            QTest::mouseClick(remove, Qt::LeftButton);
            // Even asked directly, a second deletion waits for the first.
            runTask(s.view()->controller().deleteSelectedTickets());
        } else if (act == "tick another" || act == "tap a ticket") {
            // Both cases use the same loop, as the tick box and the tap area must be blocked
            // alike.
            const QString name = act == "tick another" ? QStringLiteral("ticketCheck") : QStringLiteral("ticketTapArea");
            // Whatever of the list is on screen is held: a touch reaches nothing.
            for (QWidget* control : s.app->findChildren<QWidget*>(name)) {
                // Hidden controls are skipped, because a mouse click is only meaningful on a
                // widget that is shown.
                if (!control->isVisible())
                    continue;
                QVERIFY(!control->isEnabled());
                QTest::mouseClick(control, Qt::LeftButton);
            }
        } else if (act == "back") {
            auto* back = s.visible<QToolButton>(QStringLiteral("backButton"));
            QVERIFY(!back->isEnabled());
            QTest::mouseClick(back, Qt::LeftButton);
        } else {
            // Searched inside the view and not by object name, so the null check comes first in
            // the same condition.
            auto* search = s.view()->findChild<QLineEdit*>();
            QVERIFY(search && !search->isEnabled());
        }
        QCOMPARE(s.app->router()->location(), AppRoutes::tickets);
        // Still the one ticket ticked at the start: no click in between added to the selection or
        // emptied it.
        QCOMPARE(s.view()->controller().state().selectedTickets.size(), 1);

        s.f.sim.simulator().releaseHeld();
        // The print event comes after the answer is released, so waiting for it also waits for the
        // deletion to end.
        QTRY_COMPARE(s.prints.events.size(), 1);
        // One request in total, which covers the button pressed again and the direct call to the
        // controller: neither sent a second cancellation.
        QCOMPARE(s.f.requestsTo("PUT", "/tickets/2/cancel").size(), 1);
        QVERIFY(s.f.requestsTo("PUT", "/tickets/1/cancel").isEmpty());
        QVERIFY(s.snacks.isEmpty());
        // The page did not close at any point, neither by the back arrow nor by a tapped ticket.
        QVERIFY(s.results.isEmpty());
        QTRY_COMPARE(s.shownIds(), QList<qint64>{kMesa4});
        // The block ends with the deletion: once the new list is shown, the page can be left
        // again.
        QVERIFY(s.visible<QToolButton>(QStringLiteral("backButton"))->isEnabled());
    }
};

QTEST_MAIN(TestOpenTicketsScreen)
#include "test_open_tickets_screen.moc"
