/*
 * Checks handing tickets to another employee and merging tickets, from the click on a row down to
 * the request and what the simulated back office holds afterwards. Most cases push a page with its
 * argument, choose a row, press the send button and then compare the value the page closed with,
 * the snacks shown, the recorded requests and the tickets still open. Others call the tickets
 * repository directly, to pin down which answers count as failures. Faults and held answers have
 * to be set on the simulator before the press that sends the request.
 */
#include "support/root_view_rig.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/shared_records.h"
#include "support/screen_lookup.h"

#include "core/local_store/store_keys.h"
#include "features/tickets/open_tickets_module.h"
#include "features/tickets/open_tickets_routes.h"
#include "model/records/typed_records.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// "/assign-ticket" and "/combine-ticket" over the simulator (demo seed)
// and a real store holding the employees, pushed from a stand-in screen
// that records what they close with.
struct Screens : RootViewRig {
    // What the pushed pages closed with, in order. An empty list means that no page has reported
    // back yet, and a single true that one closed after success, once.
    QList<QVariant> results;

    Screens() : RootViewRig(&registerOpenTicketsModule)
    {
        // The staff is stored before any page can open, because the employee rows are built from
        // it.
        f.storeStaff();
        standInForSale();
        addOpenTicketsRoutes(router(), registry, [] { return OpenTicketsHooks{}; });
        show({900, 700});
    }

    // The callback writes into this object, so a Screens must outlive the pages it pushes.
    void push(const QString& route, const QVariant& argument)
    {
        router().push(route, argument, router().currentPage(), [this](const QVariant& r) { results << r; });
    }

    // Takes the rows in the order findChildren returns them and skips hidden ones, so the caller
    // sees what a user would see, whether a filter hides rows or removes them.
    QStringList rowNames(const QString& prefix) const
    {
        QStringList names;
        for (QRadioButton* row : app->findChildren<QRadioButton*>()) {
            if (row->isVisible() && row->objectName().startsWith(prefix))
                names << row->text();
        }
        return names;
    }

    // Creates the ticket through the sale repository, so it gets a real id from the back office.
    // The value is taken without a check: a refused creation is not handled here.
    Ticket create(const QString& name, const QList<OrderItem>& lines)
    {
        TicketDraft draft{.name = name, .orderType = QStringLiteral("Comer aquí"), .employeeId = SaleFixture::kEmployee,
                          .restaurantId = SaleFixture::kRestaurant, .lines = lines};
        return runTask(f.saleRepository->createTicket(draft)).value();
    }

    // Asks the back office again on each call, so the list shows what a hand-over or move really
    // left behind and not what a page believes.
    QList<Ticket> open() { return runTask(f.ticketsRepository->refreshOpenTickets(SaleFixture::kRestaurant)).value(); }
};

// Gives one id per request, so the result also tells how many were sent: {2} is a single request
// for employee 2, {2, 2} the same one sent twice. A body that is not a JSON object, or has no
// whole number under employeeId, shows up as -1.
QList<qint64> assignedEmployees(const QList<SimRequest>& requests)
{
    QList<qint64> ids;
    for (const SimRequest& request : requests)
        ids << request.jsonObject().value_or(QJsonObject()).value("employeeId").toInteger(-1);
    return ids;
}

// name x quantity of each of the ticket's lines, in order.
QStringList linesOf(const QJsonObject& ticket)
{
    QStringList lines;
    // toString() on a JSON number gives an empty string, so the quantity goes through QVariant
    // first. Two of an article named Agua would read "Agua x2".
    for (const QJsonValue& line : ticket.value(QStringLiteral("items")).toArray())
        lines << QStringLiteral("%1 x%2").arg(line.toObject().value("name").toString(),
                                              line.toObject().value("quantity").toVariant().toString());
    return lines;
}

} // namespace

// Handing tickets over and moving them into another ticket, over the
// simulator, through the data layer and the screens.
class TestAssignAndCombine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    // Matching ignores case but not accents. "LÓ" finds "Ana López" and leaves out "Carlos
    // Méndez", although "Carlos" contains a plain "lo". "nde" sits inside both "Méndez" and
    // "Hernández", so two rows stay.
    void employeeSearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty") << "" << QStringList{"Ana López", "Carlos Méndez", "Lucía Hernández", "Diego Ramírez"};
        QTest::newRow("capitals, in the middle") << "ARL" << QStringList{"Carlos Méndez"};
        QTest::newRow("accented") << "LÓ" << QStringList{"Ana López"};
        QTest::newRow("several") << "nde" << QStringList{"Carlos Méndez", "Lucía Hernández"};
        QTest::newRow("none") << "xyz" << QStringList{};
    }

    void employeeSearch()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        Screens s;
        s.push(AppRoutes::assignTicket, QVariant::fromValue(QList<qint64>{1}));
        // Typing starts only when all four employees are listed. Otherwise a short list could be
        // mistaken for a filtered one.
        QTRY_COMPARE(s.rowNames("employeeRow").size(), 4);
        QTest::keyClicks(s.visible<QLineEdit>(QStringLiteral("employeeSearchField")), query);
        QTRY_COMPARE(s.rowNames("employeeRow"), names);
    }

    void transferIsOfferedOnlyOnceAnEmployeeIsChosen()
    {
        Screens s;
        s.push(AppRoutes::assignTicket, QVariant::fromValue(QList<qint64>{1, 2}));
        QTRY_VERIFY(s.visible<QRadioButton>(QStringLiteral("employeeRow2")));
        auto* transfer = s.visible<QPushButton>(QStringLiteral("transferButton"));
        QVERIFY(!transfer->isEnabled());
        // A click on a disabled button must send nothing. Only ticket 1 is looked at, since it is
        // the first in the list.
        QTest::mouseClick(transfer, Qt::LeftButton);
        QVERIFY(s.f.requestsTo("PUT", "/tickets/1").isEmpty());

        QTest::mouseClick(s.visible<QRadioButton>(QStringLiteral("employeeRow2")), Qt::LeftButton);
        QTRY_VERIFY(transfer->isEnabled());
        QTest::mouseClick(transfer, Qt::LeftButton);
        QTRY_COMPARE(s.app->router()->location(), AppRoutes::sale);
        QCOMPARE(s.results, QList<QVariant>{true});
        // Each ticket gets a request of its own, and both carry the id of the chosen row.
        QCOMPARE(assignedEmployees(s.f.requestsTo("PUT", "/tickets/1")), QList<qint64>{2});
        QCOMPARE(assignedEmployees(s.f.requestsTo("PUT", "/tickets/2")), QList<qint64>{2});
        // Row 2 is Carlos Méndez, and the list is read again from the back office, so this
        // confirms that the hand-over was stored and not just sent.
        for (const Ticket& ticket : s.open())
            QCOMPARE(ticket.employee.name, QStringLiteral("Carlos Méndez"));
    }

    void aRefusalStopsTheRestAndKeepsThePage()
    {
        Screens s;
        const Ticket third = s.create(QStringLiteral("Barra"), {orderLine(s.f.seedArticle(1))});
        s.f.sim.simulator().setFault("PUT", "/tickets/2", SimFault::answer(400, {{"error", "Ticket bloqueado"}}));
        // The order matters. Ticket 2 is the one refused, so ticket 1 has been handed over before
        // it and the third has not been tried yet.
        s.push(AppRoutes::assignTicket, QVariant::fromValue(QList<qint64>{1, 2, third.id}));
        QTRY_VERIFY(s.visible<QRadioButton>(QStringLiteral("employeeRow1")));
        QTest::mouseClick(s.visible<QRadioButton>(QStringLiteral("employeeRow1")), Qt::LeftButton);
        QTRY_VERIFY(s.visible<QPushButton>(QStringLiteral("transferButton")));
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("transferButton")), Qt::LeftButton);
        QTRY_COMPARE(s.snacks, QStringList{"Ticket bloqueado"});
        QCOMPARE(s.app->router()->location(), AppRoutes::assignTicket);
        QVERIFY(s.results.isEmpty());
        QCOMPARE(s.f.requestsTo("PUT", "/tickets/1").size(), 1);
        QCOMPARE(s.f.requestsTo("PUT", "/tickets/2").size(), 1);
        QVERIFY(s.f.requestsTo("PUT", QStringLiteral("/tickets/%1").arg(third.id)).isEmpty());
        // What was done before the refusal is not undone: ticket 1 now belongs to employee 1,
        // while the third ticket keeps the employee it was created with.
        QCOMPARE(s.f.backOfficeTicket(1).value("employee").toObject().value("id").toInteger(), 1);
        QCOMPARE(s.f.backOfficeTicket(third.id).value("employee").toObject().value("id").toInteger(),
                 SaleFixture::kEmployee);
        // Choosing again clears the failure; the retry goes on.
        s.f.sim.simulator().clearFaults();
        // The rows are held while the request runs and come back after it.
        QTRY_VERIFY(s.visible<QRadioButton>(QStringLiteral("employeeRow3")));
        QTest::mouseClick(s.visible<QRadioButton>(QStringLiteral("employeeRow3")), Qt::LeftButton);
        QTRY_VERIFY(s.visible<QPushButton>(QStringLiteral("transferButton")));
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("transferButton")), Qt::LeftButton);
        // The list holds one entry although the button was pressed twice, because the refused
        // attempt reported nothing to the opener.
        QTRY_COMPARE(s.results, QList<QVariant>{true});
    }

    void anEmptyListSendsNothingAndCloses()
    {
        Screens s;
        // An empty QVariant holds no list of ids, so the page has nothing to hand over. It still
        // offers the employees and closes with true, as after a successful transfer.
        s.push(AppRoutes::assignTicket, QVariant());
        QTRY_VERIFY(s.visible<QRadioButton>(QStringLiteral("employeeRow1")));
        QTest::mouseClick(s.visible<QRadioButton>(QStringLiteral("employeeRow1")), Qt::LeftButton);
        QTRY_VERIFY(s.visible<QPushButton>(QStringLiteral("transferButton")));
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("transferButton")), Qt::LeftButton);
        QTRY_COMPARE(s.results, QList<QVariant>{true});
        QVERIFY(s.f.sim.simulator().requestsTo("PUT", "/tickets/1").isEmpty());
    }

    // The two calls draw the line at different places: assigning still accepts 399 and fails from
    // 400, combining accepts 299 and fails from 300. Each pair of rows stands on both sides of its
    // limit.
    void answerBoundaries_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("success");
        QTest::newRow("assign 399") << "PUT" << "/tickets/1" << 399 << true;
        QTest::newRow("assign 400") << "PUT" << "/tickets/1" << 400 << false;
        QTest::newRow("combine 299") << "POST" << "/tickets/combine" << 299 << true;
        QTest::newRow("combine 300") << "POST" << "/tickets/combine" << 300 << false;
    }

    void answerBoundaries()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, success);
        Screens s;
        // The body carries an error text in every row, also in those that must succeed, so the
        // status alone decides. The text matters only after a failure, where it becomes the
        // message.
        s.f.sim.simulator().setFault(method, path, SimFault::answer(status, {{"error", "Rechazado"}}));
        const Result<Unit> result = method == "PUT"
            ? runTask(s.f.ticketsRepository->assignTicketsToEmployee({1}, 2))
            : runTask(s.f.ticketsRepository->combineTickets({1}, 2));
        QCOMPARE(result.isValue(), success);
        if (!success) {
            QVERIFY(result.failure().isServer());
            QCOMPARE(result.failure().message(), QStringLiteral("Rechazado"));
        }
    }

    // The message for the unknown ticket counts from zero: in {1, 99} the 99 is at index 1. Ticket
    // 1 in that list could have moved by itself, so the row also shows that one bad id stops the
    // whole move.
    void theBackOfficeRefusesAMoveItCannotMake_data()
    {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<qint64>("destination");
        QTest::addColumn<QString>("message");
        QTest::newRow("into itself") << QList<qint64>{1, 2} << qint64(2) << "Un ticket no se puede mover a sí mismo";
        QTest::newRow("unknown ticket") << QList<qint64>{1, 99} << qint64(2)
                                        << "Solicitud rechazada: body.ticketsIds[1]: names no ticket";
        QTest::newRow("closed ticket") << QList<qint64>{3} << qint64(1) << "El ticket no está abierto";
        QTest::newRow("nothing to move") << QList<qint64>{} << qint64(1) << "No hay tickets que mover";
    }

    void theBackOfficeRefusesAMoveItCannotMake()
    {
        QFETCH(QList<qint64>, ids);
        QFETCH(qint64, destination);
        QFETCH(QString, message);
        Screens s;
        // Taken before the call, so that the comparison afterwards would show a move that was only
        // half made.
        const QStringList before = linesOf(s.f.backOfficeTicket(1)) + linesOf(s.f.backOfficeTicket(2));
        const Result<Unit> result = runTask(s.f.ticketsRepository->combineTickets(ids, destination));
        QVERIFY(result.isFailure());
        QCOMPARE(result.failure().message(), message);
        // Nothing moved, nothing closed.
        QCOMPARE(linesOf(s.f.backOfficeTicket(1)) + linesOf(s.f.backOfficeTicket(2)), before);
        QCOMPARE(s.open().size(), 2);
    }

    void noAnswerEndsAsAFailure()
    {
        Screens s;
        // The body cannot be read as JSON, so there is no error text to pass on. The test
        // therefore asks only for some message and does not fix its wording.
        s.f.sim.simulator().setFault("POST", "/tickets/combine", SimFault::notJson(500));
        const Result<Unit> result = runTask(s.f.ticketsRepository->combineTickets({1}, 2));
        QVERIFY(result.isFailure());
        QVERIFY(!result.failure().message().isEmpty());
    }

    void combiningThreeTicketsKeepsEveryLineAndQuantity()
    {
        Screens s;
        const Article tacos = s.f.seedArticle(1);
        // The third ticket and the destination hold the same article on purpose, with quantities 2
        // and 4. The lines must stay apart after the move and must not be added up to 6.
        const Ticket third = s.create(QStringLiteral("Mesa 9"), {orderLine(tacos).withQuantity(2)});
        const Ticket destination = s.create(QStringLiteral("Barra"), {orderLine(tacos).withQuantity(4)});
        QStringList expected = linesOf(s.f.backOfficeTicket(destination.id));
        for (const qint64 id : {qint64(1), qint64(2), third.id})
            expected += linesOf(s.f.backOfficeTicket(id));
        // One line in the destination, three in ticket 1, two in ticket 2 and one in the third
        // make 7. If the demo seed changes, the test stops here and not at a less clear comparison
        // later.
        QCOMPARE(expected.size(), 1 + 3 + 2 + 1);

        // The ids are deliberately out of order, so the check on the request body shows that the
        // page sends them in the order they were selected.
        const QList<qint64> moving{2, third.id, 1};
        s.push(AppRoutes::combineTicket,
               QVariantMap{{"ticketSelected", QVariant::fromValue(moving)}, {"ticketsOpen", QVariant::fromValue(s.open())}});
        // The tickets being moved are never offered.
        QTRY_COMPARE(s.rowNames("targetRow"), QStringList{"Barra"});
        auto* move = s.visible<QPushButton>(QStringLiteral("moveTicketButton"));
        QVERIFY(!move->isEnabled());
        QTest::mouseClick(s.visible<QRadioButton>(QStringLiteral("targetRow%1").arg(destination.id)), Qt::LeftButton);
        QTRY_VERIFY(move->isEnabled());
        QTest::mouseClick(move, Qt::LeftButton);

        QTRY_COMPARE(s.results, QList<QVariant>{true});
        QCOMPARE(s.snacks, QStringList{"Ticket movido correctamente"});
        const QList<SimRequest> posts = s.f.requestsTo("POST", "/tickets/combine");
        QCOMPARE(posts.size(), 1);
        const QJsonObject body = posts.first().jsonObject().value_or(QJsonObject());
        QCOMPARE(body.value("ticketsIds").toArray(), (QJsonArray{2, third.id, 1}));
        QCOMPARE(body.value("ticketIdDestination").toInteger(), destination.id);
        // Every line once, with its own quantity; the moved tickets are gone.
        QStringList combined = linesOf(s.f.backOfficeTicket(destination.id));
        QStringList sortedExpected = expected;
        // Both lists are sorted because the order of the lines after a move is not part of the
        // check. Sorting keeps duplicates, so a lost line or one moved twice would still show.
        combined.sort();
        sortedExpected.sort();
        QCOMPARE(combined, sortedExpected);
        QList<qint64> openIds;
        for (const Ticket& ticket : s.open())
            openIds << ticket.id;
        QCOMPARE(openIds, QList<qint64>{destination.id});
    }

    void aRefusedMoveKeepsThePage()
    {
        Screens s;
        s.f.sim.simulator().setFault("POST", "/tickets/combine", SimFault::answer(400, {{"error", "No se pudo"}}));
        s.push(AppRoutes::combineTicket,
               QVariantMap{{"ticketSelected", QVariant::fromValue(QList<qint64>{1})},
                           {"ticketsOpen", QVariant::fromValue(s.open())}});
        QTRY_VERIFY(s.visible<QRadioButton>(QStringLiteral("targetRow2")));
        QTest::mouseClick(s.visible<QRadioButton>(QStringLiteral("targetRow2")), Qt::LeftButton);
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("moveTicketButton")), Qt::LeftButton);
        QTRY_COMPARE(s.snacks, QStringList{"No se pudo"});
        QCOMPARE(s.app->router()->location(), AppRoutes::combineTicket);
        // The row stays chosen and the button is usable again, so the user can retry without
        // starting over.
        QVERIFY(s.visible<QPushButton>(QStringLiteral("moveTicketButton"))->isEnabled());
        QCOMPARE(s.open().size(), 2);
    }

    // After a move whose answer is lost or that is refused, the tickets it
    // touches are read: a move the back office made counts as made, and a
    // ticket no longer open ends the page as a move does, so that the
    // screen that opened it reads its tickets again. Sent once.
    void aMoveIsFoundOutAndNoGhostIsLeft_data()
    {
        QTest::addColumn<QString>("happening");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<int>("posts");
        // In the first row the back office makes the move but its answer never arrives. In the
        // second the ticket is already gone when the page sends its request. Both must close the
        // page after a single request.
        QTest::newRow("answer cut after the move") << "cut" << "Ticket movido correctamente" << 1;
        QTest::newRow("moved meanwhile on another till") << "elsewhere" << "El ticket no está abierto" << 1;
    }

    void aMoveIsFoundOutAndNoGhostIsLeft()
    {
        QFETCH(QString, happening);
        QFETCH(QString, snack);
        QFETCH(int, posts);
        Screens s;
        s.push(AppRoutes::combineTicket,
               QVariantMap{{"ticketSelected", QVariant::fromValue(QList<qint64>{1})},
                           {"ticketsOpen", QVariant::fromValue(s.open())}});
        QTRY_VERIFY(s.visible<QRadioButton>(QStringLiteral("targetRow2")));
        if (happening == "cut") {
            s.f.sim.simulator().setFault("POST", "/tickets/combine", SimFault::closed());
        } else {
            // Plays the other till by posting straight to the back office, past the page. The page
            // was opened with the earlier list, so it still offers ticket 2 for a ticket 1 that is
            // no longer open.
            const QJsonObject body{{"ticketsIds", QJsonArray{1}}, {"ticketIdDestination", 2}};
            QVERIFY(runTask(s.f.sim.api()->post("/tickets/combine", body)).isSuccess());
            // Forgets the request just made for the other till. Without this the count below would
            // be 2, not the single one sent by the page.
            s.f.sim.simulator().clearRequests();
        }
        QTest::mouseClick(s.visible<QRadioButton>(QStringLiteral("targetRow2")), Qt::LeftButton);
        QTest::mouseClick(s.visible<QPushButton>(QStringLiteral("moveTicketButton")), Qt::LeftButton);
        QTRY_COMPARE(s.results, QList<QVariant>{true});
        QVERIFY(s.app->router()->location() != AppRoutes::combineTicket);
        QVERIFY(s.snacks.contains(snack));
        QCOMPARE(s.f.requestsTo("POST", "/tickets/combine").size(), posts);
        // Two tickets were open at the start, and ticket 1 went into ticket 2 by either way, so
        // one is left.
        QCOMPARE(s.open().size(), 1);
    }

    void movingEveryOpenTicketOffersNoDestination()
    {
        Screens s;
        s.push(AppRoutes::combineTicket,
               QVariantMap{{"ticketSelected", QVariant::fromValue(QList<qint64>{1, 2})},
                           {"ticketsOpen", QVariant::fromValue(s.open())}});
        // Waits for the button first, because an empty row list would also be found before the
        // page is up.
        QTRY_VERIFY(s.visible<QPushButton>(QStringLiteral("moveTicketButton")));
        QVERIFY(s.rowNames("targetRow").isEmpty());
        QVERIFY(!s.visible<QPushButton>(QStringLiteral("moveTicketButton"))->isEnabled());
    }

    // While the hand-over or the move runs, the page holds still and cannot be
    // left; its success reaches the screen that opened it, also when another
    // page was put over it meanwhile.
    void actingWhileTheRequestRuns_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("act");
        // Two routes with four acts each, plus the search that only the assign page has, make nine
        // rows.
        for (const QString& route : {AppRoutes::assignTicket, AppRoutes::combineTicket}) {
            for (const QString act : {"press again", "choose another", "back", "a page over it"})
                QTest::newRow(qPrintable(route + QStringLiteral(", ") + act)) << route << act;
        }
        QTest::newRow("assign, search") << AppRoutes::assignTicket << "search";
    }

    void actingWhileTheRequestRuns()
    {
        QFETCH(QString, route);
        QFETCH(QString, act);
        Screens s;
        const bool assign = route == AppRoutes::assignTicket;
        const QString method = assign ? QStringLiteral("PUT") : QStringLiteral("POST");
        const QString path = assign ? QStringLiteral("/tickets/1") : QStringLiteral("/tickets/combine");
        const QString chosen = assign ? QStringLiteral("employeeRow2") : QStringLiteral("targetRow2");
        // Empty for the combine page: of the two open tickets one is being moved, so there is no
        // second destination to click on.
        const QString other = assign ? QStringLiteral("employeeRow3") : QString();
        const QString send = assign ? QStringLiteral("transferButton") : QStringLiteral("moveTicketButton");
        if (assign)
            s.push(route, QVariant::fromValue(QList<qint64>{1}));
        else
            s.push(route, QVariantMap{{"ticketSelected", QVariant::fromValue(QList<qint64>{1})},
                                      {"ticketsOpen", QVariant::fromValue(s.open())}});
        QTRY_VERIFY(s.visible<QRadioButton>(chosen));
        QTest::mouseClick(s.visible<QRadioButton>(chosen), Qt::LeftButton);
        // Set before the press, so the answer is kept back and the page stays in its busy state
        // for as long as the test needs. A held count of 1 then shows that the request has
        // arrived.
        s.f.sim.simulator().holdAnswers(method, path);
        QTRY_VERIFY(s.visible<QPushButton>(send));
        QTest::mouseClick(s.visible<QPushButton>(send), Qt::LeftButton);
        QTRY_COMPARE(s.f.sim.simulator().heldCount(), 1);
        QVERIFY(s.visible<QWidget>(assign ? QStringLiteral("transferProgress") : QStringLiteral("moveProgress")));

        if (act == "press again") {
            // In its place the busy bar: a press reaches nothing.
            QVERIFY(!s.visible<QPushButton>(send));
        } else if (act == "choose another") {
            QRadioButton* row = s.visible<QRadioButton>(chosen);
            QVERIFY(!row->isEnabled());
            // The row chosen first must stay checked even after a click on another one, since the
            // request under way already carries that choice.
            if (!other.isEmpty())
                QTest::mouseClick(s.visible<QRadioButton>(other), Qt::LeftButton);
            QVERIFY(row->isChecked());
        } else if (act == "back") {
            auto* back = s.visible<QToolButton>(QStringLiteral("backButton"));
            QVERIFY(!back->isEnabled());
            QTest::mouseClick(back, Qt::LeftButton);
            QCOMPARE(s.app->router()->location(), route);
        } else if (act == "search") {
            auto* search = s.visible<QLineEdit>(QStringLiteral("employeeSearchField"));
            QVERIFY(!search->isEnabled());
            QTest::keyClicks(search, QStringLiteral("Ana"));
            // The field is disabled while the request runs, so the typed letters must not reach
            // it.
            QCOMPARE(search->text(), QString());
        } else {
            // Goes through the router and not through the page, so the disabled back button does
            // not stand in the way.
            s.app->router()->push(AppRoutes::tickets);
        }

        s.f.sim.simulator().releaseHeld();
        if (act == "a page over it") {
            // The answer is in while the other page is on top: the page waits for it to go.
            auto* progress = s.app->findChild<QWidget*>(assign ? QStringLiteral("transferProgress")
                                                               : QStringLiteral("moveProgress"));
            // isHidden() tells whether the bar itself was hidden. isVisible() would be false
            // anyway while another page covers this one, and so would prove nothing about the
            // answer having arrived.
            QTRY_VERIFY(progress->isHidden());
            QCOMPARE(s.app->router()->location(), AppRoutes::tickets);
            QVERIFY(s.results.isEmpty());
            // Only when the covering page is gone may the finished page close and hand its result
            // to the screen that opened it.
            s.app->router()->pop();
        }
        QTRY_COMPARE(s.results, QList<QVariant>{true});
        QCOMPARE(s.app->router()->location(), AppRoutes::sale);
        // Whatever was tried during the wait, the request was sent once. For a hand-over it also
        // still names employee 2, the one chosen before sending.
        QCOMPARE(s.f.requestsTo(method, path).size(), 1);
        if (assign)
            QCOMPARE(assignedEmployees(s.f.requestsTo(method, path)), QList<qint64>{2});
        else
            QCOMPARE(s.open().size(), 1);
    }
};

QTEST_MAIN(TestAssignAndCombine)
#include "test_assign_and_combine.moc"
