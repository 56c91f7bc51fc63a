/*
 * Drives the split editor's controller through its repository and remote data source against a
 * simulated back office. The usual path is to open a ticket, give its order lines to initialize,
 * spread the units over drafts with moveUnits, run saveSplit, and then compare the controller's
 * state, the requests the simulator recorded and the tickets it now holds open. The helpers above
 * the test class turn those tickets into plain text and cents, so that a whole outcome is one
 * comparison. The last tests need no back office: they build the controller on null repositories
 * and check only how drafts are filled, named, moved between and edited.
 */
#include "support/run_task.h"
#include "support/sample_lines.h"
#include "support/sale_fixture.h"

#include "features/tickets/split/data/split_ticket_remote_data_source_impl.h"
#include "features/tickets/split/data/split_ticket_repository_impl.h"
#include "features/tickets/split/domain/split_drafts.h"
#include "features/tickets/split/presentation/split_ticket_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <algorithm>

// Lets a SimFault be a data column, as in aFailedSaveEndsWithItsText_data. The macro specializes a
// Qt template, so it must stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(SimFault)

namespace {

using Targets = QList<int>;       // the draft each unit of draft 1 goes to, in draft 1's order
using Contents = QMap<QString, QString>; // ticket name -> "line×quantity, ..."

// Shared by the faults, the direct post and the request lookups. A fault set on another path than
// the one looked up would leave the tests counting the wrong requests.
const QString kMoveAndCreate = QStringLiteral("/tickets/move-and-create");

// One entry of a posted ticket's items. For "UNIT" the price is per unit and before modifiers; for
// "WEIGHT" it is the price of the whole weighed line, such as 285 for 0.75 kg.
QJsonObject postedLine(qint64 articleId, double quantity, double price, const QString& saleFor,
                       const QJsonArray& modifiers = {})
{
    QJsonObject line{{"articleId", articleId}, {"quantity", quantity}, {"price", price}, {"saleFor", saleFor}};
    // A line without modifiers carries no such key at all, rather than an empty array.
    if (!modifiers.isEmpty())
        line.insert("modifiers", modifiers);
    return line;
}

// "Mesa 9": three tacos with habanero sauce (22 + 5), a horchata (35), two
// soups (75) and 0.75 kg of carnitas (380 per kilo, priced 285): $551.00.
Ticket fourLineTicket(SaleFixture& f)
{
    const QJsonArray habanero{QJsonObject{{"modifierId", 2}, {"optionIds", QJsonArray{13}}}};
    const QJsonObject body{{"employeeId", SaleFixture::kEmployee},
                           {"restaurantId", SaleFixture::kRestaurant},
                           {"name", "Mesa 9"},
                           {"paymentMethod", "Efectivo"},
                           {"comments", ""},
                           {"deliveryMethod", "Comer aquí"},
                           {"orderType", "Comer aquí"},
                           {"items", QJsonArray{postedLine(7, 3, 22, "UNIT", habanero), postedLine(28, 1, 35, "UNIT"),
                                                postedLine(23, 2, 75, "UNIT"), postedLine(53, 0.75, 285, "WEIGHT")}}};
    // QVERIFY returns without a value on failure, so it can't be used in a function that returns a
    // Ticket. qFatal ends the whole run instead, since no test could go on without this ticket.
    if (!runTask(f.sim.api()->post("/tickets", body)).isSuccess())
        qFatal("the four-line ticket was refused");
    return f.openTicket("Mesa 9");
}

// The ticket's lines in the form initialize takes them, in ticket order. The targets given to
// moveUnits count units in this same order.
QList<OrderItem> orderLines(const Ticket& ticket)
{
    QList<OrderItem> lines;
    for (const TicketItem& item : ticket.items)
        lines.append(OrderItem::fromTicketItem(item));
    return lines;
}

// Both use cases share one repository, which talks to the simulator inside the fixture. The tests
// declare the fixture before the controller, so that it is destroyed after it.
std::unique_ptr<SplitTicketController> controllerOver(SaleFixture& f)
{
    auto repository = std::make_shared<SplitTicketRepositoryImpl>(
        std::make_shared<SplitTicketRemoteDataSourceImpl>(f.sim.api()));
    return std::make_unique<SplitTicketController>(MoveAndCreateTickets(repository), ReadSplitTicket(repository));
}

// Moves each unit of the initial draft 1 to its target draft, adding
// drafts as needed.
void moveUnits(SplitTicketController& split, const Targets& targets)
{
    // A copy taken before anything moves. Draft 1 shrinks with each move, so indexes into the live
    // list would soon point at other units than the targets mean.
    const QList<SplitTicketItem> units = split.state().tickets.first().items;
    // Targets must not be empty, as the iterator is dereferenced unchecked. For {2, 3, 1, 3, 2, 3,
    // 2} the highest draft is 3, and as initialize already leaves two drafts, one is added.
    const int drafts = *std::max_element(targets.begin(), targets.end());
    while (split.state().tickets.size() < drafts)
        split.addTicket();
    // Starts at 2 because units meant for draft 1 are there already. Each pass ticks the units of
    // one draft and moves them together, which empties the selection for the next pass.
    for (int draft = 2; draft <= drafts; ++draft) {
        for (qsizetype i = 0; i < units.size(); ++i) {
            // Units beyond the end of the targets stay in draft 1: {2, 1, 2} on a ticket of five
            // units leaves the second, fourth and fifth where they are.
            if (targets.value(i, 1) == draft)
                split.selectItem(units.at(i));
        }
        split.moveSelectedTo(draft);
    }
}

// The simulator's open tickets of the restaurant, by name, with their lines
// and quantities in line order.
Contents openContents(SaleFixture& f)
{
    // Keyed by name, so two open tickets of the same name would show as one, the later in the
    // answer. The fixture's own tickets are included, which is why the expected maps list them
    // too.
    Contents contents;
    const QJsonArray open = runTask(f.sim.api()->get("/tickets/open?restaurantId=1")).dataArray();
    for (const QJsonValue& value : open) {
        QStringList lines;
        for (const QJsonValue& line : value.toObject().value("items").toArray()) {
            const QJsonValue quantity = line.toObject().value("quantity");
            // Accepts the quantity as a JSON string or number. Printed through arg, a whole amount
            // loses its decimals, so 2.0 becomes "2" while 0.75 stays "0.75".
            const double amount = quantity.isString() ? quantity.toString().toDouble() : quantity.toDouble();
            lines.append(QStringLiteral("%1×%2").arg(line.toObject().value("name").toString()).arg(amount));
        }
        contents.insert(value.toObject().value("name").toString(), lines.join(", "));
    }
    return contents;
}

// The sum of every open ticket's total, in cents.
qint64 openTotalCents(SaleFixture& f)
{
    // Added up as whole cents, so that the totals before and after a split can be compared
    // exactly. Rounding matters: 0.29 * 100 is slightly under 29 as a double and would be cut to
    // 28. The total must be a JSON string, as toString gives an empty text for a number, which
    // would count as 0.
    qint64 total = 0;
    const QJsonArray open = runTask(f.sim.api()->get("/tickets/open?restaurantId=1")).dataArray();
    for (const QJsonValue& value : open)
        total += qRound64(value.toObject().value("total").toString().toDouble() * 100);
    return total;
}

// A body that is not a JSON object comes back as an empty object, so a test reading it fails on
// its comparison instead of crashing.
QJsonObject bodyOf(const SimRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The sent flag is stored as isReadOnly, and lines count as sent unless the caller says otherwise.
OrderItem unitLine(qint64 id, const QString& name, qint64 quantity, bool sent = true)
{
    OrderItem line = SampleLines::unitLine(id, name, 10, quantity);
    line.isReadOnly = sent;
    return line;
}

// The quantity stays 1 and the amount goes in weight. The price is fixed at 285, so it matches the
// weight only for 0.75: 380 x 0.75.
OrderItem weighedLine(qint64 id, double weight)
{
    OrderItem line = unitLine(id, QStringLiteral("Carnitas"), 1);
    line.saleFor = QStringLiteral("WEIGHT");
    line.price = 285; // 0.75 kg at 380 per kilo
    line.basePrice = 380;
    line.weight = weight;
    return line;
}

// A ticket with no lines of its own; the tests hand the lines to initialize separately. The
// employee is set because the first draft takes over its id.
Ticket ticketNamed(const QString& name)
{
    Ticket ticket;
    ticket.id = 1;
    ticket.name = name;
    ticket.employee = EmployeeRef{4, QStringLiteral("Diego")};
    return ticket;
}

} // namespace

// The split editor and its saves against the simulator.
class TestSplitTicket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a target per unit and all the tickets open afterwards. Units of one line that
    // land in the same draft come back as one line: in the first row, draft 1 keeps units 1, 3 and
    // 6, so two tacos and one soup.
    void splittingMovesTheUnitsIntoNewTickets_data()
    {
        QTest::addColumn<Targets>("targets");
        QTest::addColumn<Contents>("expected");
        // Units: taco, taco, taco, horchata, soup, soup, carnitas.
        QTest::newRow("two tickets") << Targets{1, 2, 1, 2, 2, 1, 2}
                                     << Contents{{"Mesa 9", "Tacos al pastor×2, Sopa de tortilla×1"},
                                                 {"Mesa 9 - 1", "Tacos al pastor×1, Agua de horchata×1, "
                                                                "Sopa de tortilla×1, Carnitas por kilo×0.75"},
                                                 {"Mesa 4", "Tacos al pastor×3, Agua de horchata×1, "
                                                            "Sopa de tortilla×1"},
                                                 {"Sr. Gómez", "Carnitas por kilo×0.75, Orden de tortillas×2"}};
        // New tickets are named after the first with the draft's number less one, so draft 3
        // becomes "Mesa 9 - 2".
        QTest::newRow("three tickets") << Targets{2, 3, 1, 3, 2, 3, 2}
                                       << Contents{{"Mesa 9", "Tacos al pastor×1"},
                                                   {"Mesa 9 - 1", "Tacos al pastor×1, Sopa de tortilla×1, "
                                                                  "Carnitas por kilo×0.75"},
                                                   {"Mesa 9 - 2", "Tacos al pastor×1, Agua de horchata×1, "
                                                                  "Sopa de tortilla×1"},
                                                   {"Mesa 4", "Tacos al pastor×3, Agua de horchata×1, "
                                                              "Sopa de tortilla×1"},
                                                   {"Sr. Gómez", "Carnitas por kilo×0.75, Orden de tortillas×2"}};
        // Moving every unit away doesn't close the original: it stays open without lines.
        QTest::newRow("everything moved out") << Targets{2, 2, 2, 2, 2, 2, 2}
                                              << Contents{{"Mesa 9", ""},
                                                          {"Mesa 9 - 1", "Tacos al pastor×3, Agua de horchata×1, "
                                                                         "Sopa de tortilla×2, Carnitas por kilo×0.75"},
                                                          {"Mesa 4", "Tacos al pastor×3, Agua de horchata×1, "
                                                                     "Sopa de tortilla×1"},
                                                          {"Sr. Gómez", "Carnitas por kilo×0.75, Orden de tortillas×2"}};
    }

    void splittingMovesTheUnitsIntoNewTickets()
    {
        QFETCH(Targets, targets);
        QFETCH(Contents, expected);
        SaleFixture f;
        const Ticket ticket = fourLineTicket(f);
        // Read after the four-line ticket is created and before the split, so the only change
        // between the two sums is the split itself.
        const qint64 totalBefore = openTotalCents(f);
        auto split = controllerOver(f);
        split->initialize(ticket, SaleFixture::kRestaurant, orderLines(ticket));
        // Three tacos, one horchata and two soups make six items of one unit each; the 0.75 kg of
        // carnitas is a single seventh.
        QCOMPARE(split->state().tickets.first().items.size(), 7);
        QCOMPARE(split->state().tickets.first().totalCents(), money::Cents(55100));
        moveUnits(*split, targets);

        // The outcome of the save is read from the controller's state, not from the finished task.
        runTask(split->saveSplit(ticket.id));
        QCOMPARE(split->state().saveStatus, BlocDataStatus::success);
        QCOMPARE(openContents(f), expected);
        // Nothing charged twice or lost, the weighed line included.
        QCOMPARE(openTotalCents(f), totalBefore);
    }

    void threeUnitsOfALineSplitTwoAndOne()
    {
        SaleFixture f;
        const Ticket ticket = f.openTicket("Mesa 4");
        auto split = controllerOver(f);
        split->initialize(ticket, SaleFixture::kRestaurant, orderLines(ticket));
        // Mesa 4 has five units, three of them tacos. The first and third tacos go to draft 2; the
        // horchata and the soup have no target and stay.
        moveUnits(*split, {2, 1, 2});
        QCOMPARE(split->state().tickets.at(1).totalCents(), money::Cents(7800)); // (22 + 5 + 12) x 2

        runTask(split->saveSplit(ticket.id));
        QCOMPARE(split->state().saveStatus, BlocDataStatus::success);
        const QList<SimRequest> sent = f.requestsTo("POST", kMoveAndCreate);
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = bodyOf(sent.first());
        QCOMPARE(body.value("ticketId").toInteger(), ticket.id);
        QCOMPARE(body.value("name").toString(), QStringLiteral("Mesa 4 - 1"));
        QCOMPARE(body.value("comments").toString(), QString());
        // The two tacos are sent as one entry with the line's id and a quantity of 2, and the
        // lines that stay are not mentioned. The extra parentheses keep the commas inside the
        // braces from splitting the macro's arguments.
        QCOMPARE(body.value("items").toArray(), (QJsonArray{QJsonObject{{"itemId", 1}, {"quantity", 2.0}}}));
        const Contents open = openContents(f);
        QCOMPARE(open.value("Mesa 4"), QStringLiteral("Tacos al pastor×1, Agua de horchata×1, Sopa de tortilla×1"));
        QCOMPARE(open.value("Mesa 4 - 1"), QStringLiteral("Tacos al pastor×2"));
    }

    void aFailureOnTheSecondNewTicketIsNeverSentTwice()
    {
        SaleFixture f;
        const Ticket ticket = fourLineTicket(f);
        auto split = controllerOver(f);
        split->initialize(ticket, SaleFixture::kRestaurant, orderLines(ticket));
        moveUnits(*split, {2, 3, 1, 3, 2, 3, 2});
        // The first post goes through and the fault starts with the second, so draft 2 becomes a
        // real ticket and draft 3 does not.
        f.sim.simulator().setFault("POST", kMoveAndCreate,
                                   SimFault::answer(500, {{"error", "Caja ocupada"}}).after(1));

        runTask(split->saveSplit(ticket.id));
        QCOMPARE(split->state().saveStatus, BlocDataStatus::failure);
        QCOMPARE(split->state().message,
                 QStringLiteral("Caja ocupada\nTickets ya creados (no se enviarán de nuevo): Mesa 9 - 1"));
        // Holds draft numbers, not ticket ids: draft 2 was made, as "Mesa 9 - 1".
        QCOMPARE(split->state().createdTickets, QList<int>{2});
        QVERIFY(openContents(f).contains("Mesa 9 - 1"));
        QVERIFY(!openContents(f).contains("Mesa 9 - 2"));

        // The made draft is closed to changes: nothing moves in or out.
        const SplitTicketItem made = split->state().tickets.at(1).items.first();
        split->selectItem(made);
        QVERIFY(split->state().selectedItems.isEmpty());
        // Ticks a unit that can still be moved, so the two canMoveTo answers differ only by their
        // target: draft 2 is already made, draft 3 is not.
        split->selectItem(split->state().tickets.first().items.first());
        QVERIFY(!split->canMoveTo(2));
        QVERIFY(split->canMoveTo(3));
        // Undoes the tick, so the second save starts with the same drafts and no selection.
        split->deselectItem(split->state().tickets.first().items.first());

        f.sim.simulator().clearFaults();
        runTask(split->saveSplit(ticket.id));
        QCOMPARE(split->state().saveStatus, BlocDataStatus::success);
        const QList<SimRequest> sent = f.requestsTo("POST", kMoveAndCreate);
        // Three posts over both saves: draft 2 once, then draft 3 refused and sent again. A fourth
        // would mean that draft 2's units had been sent a second time.
        QCOMPARE(sent.size(), 3);
        QCOMPARE(bodyOf(sent.at(1)).value("name").toString(), QStringLiteral("Mesa 9 - 2"));
        QCOMPARE(bodyOf(sent.at(2)).value("name").toString(), QStringLiteral("Mesa 9 - 2"));
        const Contents expected{{"Mesa 9", "Tacos al pastor×1"},
                                {"Mesa 9 - 1", "Tacos al pastor×1, Sopa de tortilla×1, Carnitas por kilo×0.75"},
                                {"Mesa 9 - 2", "Tacos al pastor×1, Agua de horchata×1, Sopa de tortilla×1"},
                                {"Mesa 4", "Tacos al pastor×3, Agua de horchata×1, Sopa de tortilla×1"},
                                {"Sr. Gómez", "Carnitas por kilo×0.75, Orden de tortillas×2"}};
        QCOMPARE(openContents(f), expected);
    }

    // A split from a view older than the back office's ticket (a unit moved
    // meanwhile by another split) is not sent: the editor shows the ticket
    // as it is now, and a split of that is.
    void aSplitFromAStaleViewIsNotSent()
    {
        SaleFixture f;
        const Ticket ticket = f.openTicket("Mesa 4");
        auto split = controllerOver(f);
        split->initialize(ticket, SaleFixture::kRestaurant, orderLines(ticket));
        const QJsonObject elsewhere{{"ticketId", ticket.id},
                                    {"name", "Barra"},
                                    {"comments", ""},
                                    {"items", QJsonArray{QJsonObject{{"itemId", 1}, {"quantity", 1.0}}}}};
        QVERIFY(runTask(f.sim.api()->post(kMoveAndCreate, elsewhere)).isSuccess());
        // Drops the post just made, so the request counts below cover only what the controller
        // sends.
        f.sim.simulator().clearRequests();
        // Moves two tacos. Two are still left in the back office, so the request could have been
        // met; the save is held back because the ticket changed, not because units ran out.
        moveUnits(*split, {2, 2});

        runTask(split->saveSplit(ticket.id));
        QCOMPARE(split->state().saveStatus, BlocDataStatus::failure);
        QCOMPARE(split->state().message, SplitTicketController::kChangedText);
        // Tells this failure apart from a refused request. The drafts have been rebuilt from the
        // current ticket, so the moves made before are gone and draft 2 is empty.
        QVERIFY(split->state().backOfficeChanged);
        QVERIFY(f.requestsTo("POST", kMoveAndCreate).isEmpty());
        // Two units of the tacos are left, not three.
        QCOMPARE(split->state().tickets.first().items.size(), 4);
        QCOMPARE(split->state().tickets.at(1).items.size(), 0);

        // Targets count from the rebuilt draft 1, whose first two units are the tacos that are
        // left. Moving both takes the whole line off Mesa 4.
        moveUnits(*split, {2, 2});
        runTask(split->saveSplit(ticket.id));
        QCOMPARE(split->state().saveStatus, BlocDataStatus::success);
        QCOMPARE(f.requestsTo("POST", kMoveAndCreate).size(), 1);
        const Contents open = openContents(f);
        QCOMPARE(open.value("Mesa 4"), QStringLiteral("Agua de horchata×1, Sopa de tortilla×1"));
        QCOMPARE(open.value("Mesa 4 - 1"), QStringLiteral("Tacos al pastor×2"));
        QCOMPARE(open.value("Barra"), QStringLiteral("Tacos al pastor×1"));
    }

    // Each row lists the names expected in the posts, in the order sent. A split without a filled
    // new draft posts nothing, yet ends in success.
    void onlyDraftsWithItemsAreSentInOrder_data()
    {
        QTest::addColumn<Targets>("targets");
        QTest::addColumn<QStringList>("posted");
        QTest::newRow("nothing moved") << Targets{1, 1, 1, 1, 1, 1, 1} << QStringList{};
        // The last target names no unit: it only adds drafts 2 to 4, empty.
        QTest::newRow("only empty new drafts") << Targets{1, 1, 1, 1, 1, 1, 1, 4} << QStringList{};
        // Draft 3 exists but stays empty, so it is skipped. Its name is not passed on: draft 4 is
        // still sent as "Mesa 9 - 3".
        QTest::newRow("drafts 2 and 4") << Targets{2, 1, 4, 1, 1, 1, 1} << QStringList{"Mesa 9 - 1", "Mesa 9 - 3"};
    }

    void onlyDraftsWithItemsAreSentInOrder()
    {
        QFETCH(Targets, targets);
        QFETCH(QStringList, posted);
        SaleFixture f;
        const Ticket ticket = fourLineTicket(f);
        auto split = controllerOver(f);
        split->initialize(ticket, SaleFixture::kRestaurant, orderLines(ticket));
        moveUnits(*split, targets);
        runTask(split->saveSplit(ticket.id));
        QCOMPARE(split->state().saveStatus, BlocDataStatus::success);
        QStringList names;
        for (const SimRequest& request : f.requestsTo("POST", kMoveAndCreate))
            names.append(bodyOf(request).value("name").toString());
        QCOMPARE(names, posted);
    }

    // An empty message column means that the exact text is not checked, only that there is one.
    // That serves the answer that isn't JSON, which has no error field to show.
    void aFailedSaveEndsWithItsText_data()
    {
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << SimFault::answer(400, {{"error", "Ticket cerrado"}}) << "Ticket cerrado";
        QTest::newRow("not JSON") << SimFault::notJson(502) << "";
    }

    void aFailedSaveEndsWithItsText()
    {
        QFETCH(SimFault, fault);
        QFETCH(QString, message);
        SaleFixture f;
        const Ticket ticket = f.openTicket("Mesa 4");
        auto split = controllerOver(f);
        split->initialize(ticket, SaleFixture::kRestaurant, orderLines(ticket));
        moveUnits(*split, {2});
        // Copied after the moves, to show that a failed save leaves the drafts as they were
        // arranged, ready for another try.
        const QList<SplitTicketDraft> before = split->state().tickets;
        f.sim.simulator().setFault("POST", kMoveAndCreate, fault);
        runTask(split->saveSplit(ticket.id));
        QCOMPARE(split->state().saveStatus, BlocDataStatus::failure);
        QVERIFY(!split->state().message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(split->state().message, message);
        QCOMPARE(split->state().tickets, before);
        // The only post failed, so no draft may be marked as made; a marked one would be left out
        // of the next save.
        QVERIFY(split->state().createdTickets.isEmpty());
        QCOMPARE(openContents(f).value("Mesa 4"),
                 QStringLiteral("Tacos al pastor×3, Agua de horchata×1, Sopa de tortilla×1"));
    }

    void unsentLinesAreNeverSplit()
    {
        SaleFixture f;
        const Ticket ticket = f.openTicket("Mesa 4");
        QList<OrderItem> lines = orderLines(ticket);
        // Adds a line that the open ticket doesn't have, next to those read from it.
        lines.append(orderLine(f.seedArticle(62)));
        auto split = controllerOver(f);
        split->initialize(ticket, SaleFixture::kRestaurant, lines);
        // Already set by initialize, before any save is tried.
        QVERIFY(split->state().hasUnsentLines);
        QCOMPARE(split->state().saveStatus, BlocDataStatus::failure);
        QCOMPARE(split->state().message, SplitTicketController::kUnsentLinesText);
        // The unsent line is not among the items.
        QCOMPARE(split->state().tickets.first().items.size(), 5);
        moveUnits(*split, {2});
        // Moving only sent units doesn't lift the block: the save fails again and no post leaves
        // the controller.
        runTask(split->saveSplit(ticket.id));
        QCOMPARE(split->state().saveStatus, BlocDataStatus::failure);
        QVERIFY(f.requestsTo("POST", kMoveAndCreate).isEmpty());
    }

    void initializeExpandsUnitsAndKeepsWeighedLinesWhole()
    {
        // Null repositories will do, as this test never saves; even the request body is built by a
        // static function without sending it.
        SplitTicketController split(MoveAndCreateTickets(nullptr), ReadSplitTicket(nullptr));
        Ticket ticket = ticketNamed(QStringLiteral("Mesa 1"));
        ticket.comments = QStringLiteral("Sin sal");
        ticket.customer.id = 9;
        ticket.customer.name = QStringLiteral("Ana");
        // The line of quantity 0 yields no item, so the first draft has 3 + 0 + 1 = 4. The weighed
        // line becomes one item whose quantity is its weight.
        split.initialize(ticket, 1, {unitLine(5, QStringLiteral("Tacos"), 3), unitLine(6, QStringLiteral("Agua"), 0),
                                     weighedLine(7, 0.75)});
        const QList<SplitTicketDraft> drafts = split.state().tickets;
        QCOMPARE(drafts.size(), 2);
        const SplitTicketDraft first = drafts.first();
        QCOMPARE(first.name, QStringLiteral("Mesa 1"));
        QCOMPARE(first.comments, QStringLiteral("Sin sal"));
        // The name, comments, customer and employee of the ticket go to the first draft. The
        // second, checked below, starts without comments, customer or items.
        QCOMPARE(first.customerId, std::optional<qint64>(9));
        QCOMPARE(first.employeeId, qint64(4));
        QCOMPARE(first.items.size(), 4);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(first.items.at(i).position, i);
            QCOMPARE(first.items.at(i).quantity, 1.0);
            QCOMPARE(first.items.at(i).itemId, qint64(5));
        }
        QCOMPARE(first.items.at(3).quantity, 0.75);
        // The line's price is taken as it is, 285.00, and not multiplied by the weight again.
        QCOMPARE(first.items.at(3).totalCents(), money::Cents(28500));
        const SplitTicketDraft& second = drafts.at(1);
        QCOMPARE(second.name, QStringLiteral("Mesa 1 - 1"));
        QVERIFY(second.comments.isEmpty());
        QVERIFY(!second.customerId);
        QVERIFY(second.items.isEmpty());

        // Two units moved and merged for the request: one entry of 2.
        split.selectItem(first.items.at(0));
        split.selectItem(first.items.at(2));
        split.moveSelectedTo(2);
        // In the draft the units remain separate items; merging adds up those of the same line
        // just for the request.
        const QList<SplitTicketItem> merged = split_drafts::mergeDraftItems(split.state().tickets.at(1).items);
        QCOMPARE(merged.size(), 1);
        QCOMPARE(merged.first().quantity, 2.0);
        QCOMPARE(SplitTicketRemoteDataSourceImpl::requestBody(1, {.number = 2, .name = "x", .items = merged})
                     .value("items")
                     .toArray(),
                 (QJsonArray{QJsonObject{{"itemId", 5}, {"quantity", 2}}}));
    }

    void movingTakesTheSelectionToTheEndOfTheTarget()
    {
        SplitTicketController split(MoveAndCreateTickets(nullptr), ReadSplitTicket(nullptr));
        split.initialize(ticketNamed(QStringLiteral("Mesa 1")), 1, {unitLine(5, QStringLiteral("Tacos"), 4)});
        split.addTicket();
        // A copy from before the moves. Its items go on identifying the units that are still in
        // draft 1.
        QList<SplitTicketItem> units = split.state().tickets.first().items;
        split.selectItem(units.at(3));
        split.moveSelectedTo(3);
        // Read back from draft 3, because a moved unit gets a new draft number and position. The
        // copy in units no longer equals it and couldn't be used to select it.
        const SplitTicketItem inThree = split.state().tickets.at(2).items.first();
        // Units of drafts 1 and 3 ticked, moved into draft 3.
        split.selectItem(units.at(1));
        split.selectItem(inThree);
        split.selectItem(units.at(0));
        split.moveSelectedTo(3);
        const QList<SplitTicketItem> three = split.state().tickets.at(2).items;
        QCOMPARE(three.size(), 3);
        // Positions are numbered afresh from 0 in the target, also for the unit that was in it
        // before the move.
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(three.at(k).position, k);
            QCOMPARE(three.at(k).ticketNumber, 3);
        }
        QVERIFY(split.state().selectedItems.isEmpty());
        // Left in draft 1: the third unit, at its old place.
        QCOMPARE(split.state().tickets.first().items.size(), 1);
        // Draft 1 is not renumbered when units leave: with the ones at 0, 1 and 3 gone, the one
        // left keeps position 2.
        QCOMPARE(split.state().tickets.first().items.first().position, 2);
        // Deselecting removes the one equal item only.
        split.selectItem(three.at(0));
        split.selectItem(three.at(1));
        split.deselectItem(three.at(0));
        QCOMPARE(split.state().selectedItems, QList<SplitTicketItem>{three.at(1)});
    }

    // A name is fixed when its draft is added. Renaming draft 1 to "Terraza" leaves "Mesa 1 - 1"
    // and "Mesa 1 - 2" alone, and just the draft added later is called "Terraza - 3".
    void newDraftsAreNamedAfterTheFirst()
    {
        SplitTicketController split(MoveAndCreateTickets(nullptr), ReadSplitTicket(nullptr));
        split.initialize(ticketNamed(QStringLiteral("Mesa 1")), 1, {});
        split.addTicket();
        split.startEdit(1);
        split.nameChanged(QStringLiteral("Terraza"));
        split.submitEdit();
        // An edit takes two steps: submitEdit checks the inputs and leaves the status at validate,
        // then applyEdit writes them to the draft and sets success.
        QCOMPARE(split.state().editStatus, SendFormStatus::validate);
        split.applyEdit(1);
        QCOMPARE(split.state().editStatus, SendFormStatus::success);
        split.addTicket();
        QStringList names;
        for (const SplitTicketDraft& draft : split.state().tickets)
            names.append(QStringLiteral("%1:%2").arg(draft.number).arg(draft.name));
        QCOMPARE(names, (QStringList{"1:Terraza", "2:Mesa 1 - 1", "3:Mesa 1 - 2", "4:Terraza - 3"}));
    }

    // Comments may be empty, but "ok" and a run of three blanks are refused, so blanks don't count
    // as text. A name can't be blank, and "Ba" is too short.
    void anEditIsAppliedOnlyWhenValid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<bool>("applied");
        QTest::newRow("name and comments") << "Barra" << "Sin prisa" << true;
        QTest::newRow("empty comments") << "Barra" << "" << true;
        QTest::newRow("two-character comments") << "Barra" << "ok" << false;
        QTest::newRow("blank comments") << "Barra" << "   " << false;
        QTest::newRow("short name") << "Ba" << "" << false;
        QTest::newRow("blank name") << "   " << "" << false;
    }

    void anEditIsAppliedOnlyWhenValid()
    {
        QFETCH(QString, name);
        QFETCH(QString, comments);
        QFETCH(bool, applied);
        SplitTicketController split(MoveAndCreateTickets(nullptr), ReadSplitTicket(nullptr));
        split.initialize(ticketNamed(QStringLiteral("Mesa 1")), 1, {});
        split.startEdit(2);
        // Opening the editor fills the name input from the draft being edited.
        QCOMPARE(split.state().nameInput.value(), QStringLiteral("Mesa 1 - 1"));
        split.nameChanged(name);
        split.commentsChanged(comments);
        split.submitEdit();
        // A refused edit stays at validating and never reaches validate, the status after which
        // applyEdit is called here.
        QCOMPARE(split.state().editStatus, applied ? SendFormStatus::validate : SendFormStatus::validating);
        if (applied)
            split.applyEdit(2);
        // For refused rows the draft must still have its generated name and no comments, so typing
        // and submitting alone change nothing in it.
        QCOMPARE(split.state().tickets.at(1).name, applied ? name : QStringLiteral("Mesa 1 - 1"));
        QCOMPARE(split.state().tickets.at(1).comments, applied ? comments : QString());
    }
};

// Supplies main and runs the test slots of the class. The moc file is included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestSplitTicket)
#include "test_split_ticket.moc"
