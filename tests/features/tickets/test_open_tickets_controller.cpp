/*
 * Drives the open-tickets controller against a simulated back office and a real local store, and
 * checks the amount, sort and age functions on tickets built by hand. The controller tests start
 * from a fixture that creates tickets through the sale repository and then loads them, so the
 * controller learns of them from the download alone. They then sort, search, tick or delete and
 * read the outcome from the controller's state. Simulator faults are set after that first load,
 * because a fault set earlier would hit the set-up itself. The amount and age tests are
 * table-driven and need neither fixture nor network.
 */
#include "support/run_task.h"
#include "support/sale_fixture.h"

#include "features/tickets/domain/ticket_figures.h"
#include "features/tickets/presentation/open_tickets/open_ticket_card.h"
#include "features/tickets/presentation/open_tickets/open_tickets_controller.h"

#include <QTest>

Q_DECLARE_METATYPE(TicketsTableOrder)

namespace {

// Passed to both load and search as the current employee: tickets with this id go to myTickets,
// those of other employees, kAna included, to otherTickets.
constexpr qint64 kMe = SaleFixture::kEmployee; // Diego Ramírez
constexpr qint64 kAna = 1;                     // Ana López

// Reduces a list to its names without reordering, so one QCOMPARE checks both which tickets are
// there and their order.
QStringList names(const QList<Ticket>& tickets)
{
    QStringList out;
    for (const Ticket& ticket : tickets)
        out << ticket.name;
    return out;
}

// The seed's "Mesa 4" (Lucía) and "Sr. Gómez" (Carlos), then four tickets
// of the current employee and one of Ana, made on the back office.
struct Tickets {
    // Must stay above controller: members are initialised in declaration order, and the
    // controller's use cases are built from f.ticketsRepository.
    SaleFixture f;
    OpenTicketsController controller{GetOpenTickets(f.ticketsRepository), DeleteOpenTicket(f.ticketsRepository)};

    Tickets()
    {
        // The mixed case is deliberate input for the sort tests. "ANA" also serves the search
        // tests, as it matches "ana" by ticket name while "Postre" matches it by employee.
        for (const QString& name : {QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C"),
                                    QStringLiteral("ANA")})
            create(name, kMe);
        create(QStringLiteral("Postre"), kAna);
        load();
    }

    // Stores a one-line ticket through the sale repository. The controller does not see it until
    // load() runs, which is why the constructor loads last.
    Ticket create(const QString& name, qint64 employee)
    {
        TicketDraft draft{.name = name, .orderType = QStringLiteral("Comer aquí"), .employeeId = employee, .restaurantId = SaleFixture::kRestaurant,
                          .lines = {orderLine(f.seedArticle(1))}};
        const Result<Ticket> created = runTask(f.saleRepository->createTicket(draft));
        // Aborts instead of using QVERIFY, whose bare return cannot be used in a function that
        // returns a value.
        if (created.isFailure())
            qFatal("ticket not created: %s", qPrintable(created.failure().message()));
        return created.value();
    }

    // Runs the load to its end before returning, so a test can read the state on the next line.
    void load() { runTask(controller.loadOpenTicketsList(kMe, SaleFixture::kRestaurant)); }
    const OpenTicketsState& state() const { return controller.state(); }

    // Finds the first ticket of that name in allTickets, which neither searching nor sorting
    // shortens. An unknown name ends the whole run, since qFatal does not return; that is why no
    // return follows the loop.
    Ticket named(const QString& name) const
    {
        for (const Ticket& ticket : state().allTickets) {
            if (ticket.name == name)
                return ticket;
        }
        qFatal("no ticket %s", qPrintable(name));
    }
};

Ticket lineTicket(qint64 id, const QString& name, const QString& employee, double price, qint64 quantity,
                  const QString& saleFor, double weight, double option = 0)
{
    Ticket ticket;
    ticket.id = id;
    ticket.name = name;
    ticket.employee = EmployeeRef{id, employee};
    TicketItem item;
    item.id = id * 10;
    item.ticketId = id;
    item.price = price;
    item.quantity = quantity;
    item.weight = weight;
    item.saleFor = saleFor;
    // An option price of 0, the default, leaves the line with no modifier at all rather than with
    // a free one.
    if (option != 0)
        item.modifiers.append(TicketItemModifier{1, 1, QStringLiteral("Extra"), {{QStringLiteral("Queso"), option, 0}}});
    ticket.items.append(item);
    return ticket;
}

} // namespace

// The open-tickets controller over the simulator and a real store, and the
// figures it sorts by.
class TestOpenTicketsController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadSplitsByEmployeeAndSortsByName()
    {
        Tickets t;
        QCOMPARE(t.state().loadStatus, BlocDataStatus::success);
        // Two tickets from the seed plus the five the fixture creates.
        QCOMPARE(t.state().allTickets.size(), 7);
        // Own tickets descending by code unit, the others ascending.
        QCOMPARE(names(t.state().myTickets), (QStringList{"b", "C", "ANA", "A"}));
        QCOMPARE(names(t.state().otherTickets), (QStringList{"Mesa 4", "Postre", "Sr. Gómez"}));

        t.controller.sortTickets(TicketsTableOrder::name);
        // Comparison is by code unit, so capitals come before small letters: A is 65, C is 67 and
        // b is 98. "A" precedes "ANA" because it is its prefix. An order that ignored case would
        // put b before C.
        QCOMPARE(names(t.state().myTickets), (QStringList{"A", "ANA", "C", "b"}));
        t.controller.sortTickets(TicketsTableOrder::employee);
        // The list follows the employees' names, which begin with A, C and L here, and not the
        // tickets' own names.
        QCOMPARE(names(t.state().otherTickets), (QStringList{"Postre", "Sr. Gómez", "Mesa 4"}));
        // Sr. Gómez was changed after Mesa 4 in the seed; the new tickets after both.
        t.controller.sortTickets(TicketsTableOrder::time);
        // Newest first. mid(1) drops the first entry, the ticket created during this run, and
        // leaves the two seeded ones, whose times are fixed.
        QCOMPARE(names(t.state().otherTickets).mid(1), (QStringList{"Sr. Gómez", "Mesa 4"}));
        QCOMPARE(t.state().order, TicketsTableOrder::time);

        // A reload keeps the order chosen and empties the selection.
        t.controller.selectTicket(t.named("A"));
        t.load();
        QVERIFY(t.state().selectedTickets.isEmpty());
        QCOMPARE(t.state().order, TicketsTableOrder::time);
    }

    // The fixture's first load succeeds and the second is refused. The status and the server's own
    // message change, while the four own tickets of the first load stay.
    void aFailedLoadKeepsTheLists()
    {
        Tickets t;
        t.f.sim.simulator().setFault("GET", "/tickets/open", SimFault::answer(400, {{"error", "Sin permiso"}}));
        t.load();
        QCOMPARE(t.state().loadStatus, BlocDataStatus::failure);
        QCOMPARE(t.state().message, QStringLiteral("Sin permiso"));
        QCOMPARE(t.state().myTickets.size(), 4);
    }

    // The expected names stand in the order the tickets were stored, not in the sorted order a
    // load gives: "A", "b", "C", "ANA" here against "b", "C", "ANA", "A" after loading.
    void searchFiltersTheWholeList_data()
    {
        QTest::addColumn<QStringList>("queries"); // typed one after the other
        QTest::addColumn<QStringList>("mine");
        QTest::addColumn<QStringList>("others");
        QTest::newRow("name or employee") << QStringList{"ana"} << QStringList{"ANA"} << QStringList{"Postre"};
        QTest::newRow("any case") << QStringList{"ANA"} << QStringList{"ANA"} << QStringList{"Postre"};
        // The query is in none of the ticket names, so these four match through their employee
        // alone, accent included.
        QTest::newRow("employee only") << QStringList{"ramírez"} << QStringList{"A", "b", "C", "ANA"}
                                       << QStringList{};
        // "s" matches three tickets, then "sr" leaves one. "Postre" drops out because its letters
        // run "str".
        QTest::newRow("narrowing") << QStringList{"s", "sr"} << QStringList{} << QStringList{"Sr. Gómez"};
        // Fails if a query filters the previous result instead of the whole list: after "sr" one
        // ticket is left, and "s" could not bring the other two back.
        QTest::newRow("widening again") << QStringList{"sr", "s"} << QStringList{}
                                        << QStringList{"Mesa 4", "Sr. Gómez", "Postre"};
        QTest::newRow("cleared") << QStringList{"ana", ""} << QStringList{"A", "b", "C", "ANA"}
                                 << QStringList{"Mesa 4", "Sr. Gómez", "Postre"};
        QTest::newRow("nothing") << QStringList{"zzz"} << QStringList{} << QStringList{};
    }

    void searchFiltersTheWholeList()
    {
        QFETCH(QStringList, queries);
        QFETCH(QStringList, mine);
        QFETCH(QStringList, others);
        Tickets t;
        // The queries run one after the other on the same controller, and the lists are compared
        // after the last one, so what an earlier query leaves behind would show.
        for (const QString& query : queries)
            t.controller.searchTickets(query, kMe);
        QCOMPARE(names(t.state().myTickets), mine);
        QCOMPARE(names(t.state().otherTickets), others);
        // Searching narrows the two shown lists and leaves the full one as it was, which is what
        // lets a later query widen them again.
        QCOMPARE(t.state().allTickets.size(), 7);
    }

    // The selection accepts the same ticket twice. Ticking A, b, A and then unticking A removes
    // the entry at the front, which leaves b, A; removing the last one would give A, b, and
    // removing both would give b.
    void unselectingDropsOnlyTheFirstEqualEntry()
    {
        Tickets t;
        const Ticket a = t.named("A");
        const Ticket b = t.named("b");
        t.controller.selectTicket(a);
        t.controller.selectTicket(b);
        t.controller.selectTicket(a);
        t.controller.unselectTicket(a);
        QCOMPARE(names(t.state().selectedTickets), (QStringList{"b", "A"}));
    }

    // With several tickets ticked the message starts with the name of the refused one; with a
    // single ticket ticked it is the bare text. One refusal makes the whole action a failure, even
    // though others were cancelled.
    void deletionCountsEachTicketsOwnAnswer_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("refused"); // the ticket whose cancellation fails
        QTest::addColumn<QStringList>("cancelled");
        QTest::addColumn<QString>("message"); // empty: success
        QTest::newRow("all confirmed") << QStringList{"A", "b"} << QString() << QStringList{"A", "b"} << QString();
        // C comes after the refused b and is still cancelled, so a refusal does not stop the run.
        QTest::newRow("middle refused") << QStringList{"A", "b", "C"} << "b" << QStringList{"A", "C"}
                                        << "b: Error al cancelar la cuenta";
        QTest::newRow("last refused") << QStringList{"A", "b", "C"} << "C" << QStringList{"A", "b"}
                                      << "C: Error al cancelar la cuenta";
        QTest::newRow("only one, refused") << QStringList{"A"} << "A" << QStringList{}
                                           << "Error al cancelar la cuenta";
    }

    void deletionCountsEachTicketsOwnAnswer()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QString, refused);
        QFETCH(QStringList, cancelled);
        QFETCH(QString, message);
        Tickets t;
        for (const QString& name : ticked)
            t.controller.selectTicket(t.named(name));
        // The fault is tied to one ticket's path, so the other cancellations get the simulator's
        // normal answer.
        if (!refused.isEmpty())
            t.f.sim.simulator().setFault("PUT", QStringLiteral("/tickets/%1/cancel").arg(t.named(refused).id),
                                         SimFault::answer(500, {{"error", "Caído"}}));
        // Connected after the ticks, so that the state changes they cause are not counted and what
        // is recorded belongs to the deletion.
        QList<BlocDataStatus> statuses;
        connect(&t.controller, &ControllerBase::stateChanged, this,
                [&] { statuses << t.controller.state().actionStatus; });
        runTask(t.controller.deleteSelectedTickets());

        QCOMPARE(names(t.state().cancelledTickets), cancelled);
        QCOMPARE(t.state().actionStatus, message.isEmpty() ? BlocDataStatus::success : BlocDataStatus::failure);
        if (!message.isEmpty())
            QCOMPARE(t.state().message, message);
        QCOMPARE(statuses.first(), BlocDataStatus::loading);
        // One change to loading and one to the final status, however many tickets are ticked:
        // three tickets still give two changes, not one for each answer.
        QCOMPARE(statuses.size(), 2);
        // Every ticked ticket was tried, one request each; the selection stays.
        for (const QString& name : ticked)
            QCOMPARE(t.f.requestsTo("PUT", QStringLiteral("/tickets/%1/cancel").arg(t.named(name).id)).size(), 1);
        QCOMPARE(names(t.state().selectedTickets), ticked);
        // The lookups by name above still find cancelled tickets, because the deletion leaves
        // allTickets alone. This load is what takes them off the list.
        t.load();
        for (const QString& name : cancelled)
            QVERIFY(!names(t.state().allTickets).contains(name));
        if (!refused.isEmpty())
            QVERIFY(names(t.state().allTickets).contains(refused));
    }

    // Each row gives the amount twice: in whole cents, as the sort order uses it, and as the text
    // on the card.
    void amounts_data()
    {
        QTest::addColumn<Ticket>("ticket");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("shown");
        // A unit line multiplies price and option together by the quantity: (10.00 + 1.50) x 2 =
        // 23.00.
        QTest::newRow("2 units at 10.00 with an option at 1.50")
            << lineTicket(1, "x", "e", 10.0, 2, "UNIT", 2, 1.5) << qint64(2300) << "$ 23.00";
        // 12.50 x 3 = 37.50. The weight of 3 on the line is not applied as a further factor.
        QTest::newRow("3 units at 12.50") << lineTicket(1, "x", "e", 12.5, 3, "UNIT", 3) << qint64(3750) << "$ 37.50";
        QTest::newRow("1 kg at 20.00") << lineTicket(1, "x", "e", 20.0, 1, "WEIGHT", 1) << qint64(2000) << "$ 20.00";
        // A weighed line's price is its amount, as the back office reads
        // it: no factor of its weight, and its options once.
        QTest::newRow("0.750 kg priced 285.00") << lineTicket(1, "x", "e", 285.0, 1, "WEIGHT", 0.75) << qint64(28500)
                                                << "$ 285.00";
        // 262.50 + 126.00 = 388.50. Multiplying by the weight as well would give about 291.38.
        QTest::newRow("0.750 kg priced 262.50 with an option of 126.00")
            << lineTicket(1, "x", "e", 262.5, 1, "WEIGHT", 0.75, 126) << qint64(38850) << "$ 388.50";
        QTest::newRow("no lines") << Ticket{} << qint64(0) << "$ 0.00";
    }

    void amounts()
    {
        QFETCH(Ticket, ticket);
        QFETCH(qint64, cents);
        QFETCH(QString, shown);
        QCOMPARE(ticket_figures::ticketAmountCents(ticket), cents);
        QCOMPARE(OpenTicketCard::amountText(ticket), shown);
    }

    // Both orders are descending. By amount the tickets stand at 23.00, 20.00 and 0.00; by time
    // the newest comes first.
    void sortingByAmountAndTime()
    {
        QList<Ticket> tickets{lineTicket(1, "weighed", "e", 20.0, 1, "WEIGHT", 1),
                              lineTicket(2, "with option", "e", 10.0, 2, "UNIT", 2, 1.5), Ticket{}};
        // A default ticket has no name, so it gets one to be recognisable in the compared lists.
        tickets[2].name = QStringLiteral("empty");
        QCOMPARE(names(ticket_figures::sorted(tickets, TicketsTableOrder::amount)),
                 (QStringList{"with option", "weighed", "empty"}));

        const QDateTime base(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);
        tickets[0].createdAt = base;                 // no update: its creation counts
        // This ticket has an update but no creation time, and the update lies 60 seconds before
        // the other's creation. It therefore sorts second, which shows that the two kinds of time
        // are compared with each other.
        tickets[1].updatedAt = base.addSecs(-60);
        // The one without any time goes last.
        QCOMPARE(names(ticket_figures::sorted(tickets, TicketsTableOrder::time)),
                 (QStringList{"weighed", "with option", "empty"}));
    }

    // The rows sit on the edges between units: below 60 seconds there is no number, below 3600
    // minutes, below 86400 hours and minutes, and from there days. The counts 1 and 2 check
    // singular and plural.
    void ageTexts_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "Recién creado";
        QTest::newRow("60 s") << qint64(60) << "1 minuto";
        // Parts of a unit are cut off, not rounded: 3599 / 60 is 59.98 and shows as 59.
        QTest::newRow("3599 s") << qint64(3599) << "59 minutos";
        QTest::newRow("3600 s") << qint64(3600) << "1 hora y 0 minutos";
        // 9000 = 2 x 3600 + 1800, so two hours and 30 minutes.
        QTest::newRow("9000 s") << qint64(9000) << "2 horas y 30 minutos";
        QTest::newRow("3660 s") << qint64(3660) << "1 hora y 1 minuto";
        QTest::newRow("86400 s") << qint64(86400) << "1 día";
        QTest::newRow("172800 s") << qint64(172800) << "2 días";
        QTest::newRow("clock behind") << qint64(-30) << "Recién creado";
    }

    void ageTexts()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);
        Ticket ticket;
        // The time now is handed in, so the result does not depend on the machine's clock. For the
        // row of -30 this puts the update 30 seconds after now, and the text is the one for a new
        // ticket.
        ticket.updatedAt = now.addSecs(-seconds);
        QCOMPARE(ticket_figures::ticketAgeText(ticket, now), text);
        // A ticket with neither an update nor a creation time has no age, and its text is empty.
        QCOMPARE(ticket_figures::ticketAgeText(Ticket{}, now), QString());
    }
};

QTEST_MAIN(TestOpenTicketsController)
#include "test_open_tickets_controller.moc"
