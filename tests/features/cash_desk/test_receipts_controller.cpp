/*
 * Runs the receipts controller against a simulated back office, then checks the state it holds and
 * the searches the simulator received. A Bed signs in and stacks data source, repository and
 * controller on the simulator's API client. A test adds tickets first, runs a load, and compares
 * the grouped list, the page number, the selection and the recorded requests. Tickets are dated in
 * the restaurant's zone but stored in UTC, so the day headings also test the conversion back.
 */
#include "support/closed_ticket_samples.h"
#include "support/run_task.h"
#include "support/simulator_fixture.h"

#include "features/cash_desk/receipts/data/receipts_remote_data_source_impl.h"
#include "features/cash_desk/receipts/data/receipts_repository_impl.h"
#include "features/cash_desk/receipts/presentation/receipts_controller.h"

#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

// Lets a SimFault be a column of a test table, where values travel through Qt's metatype system.
// It has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(SimFault)

namespace {

// The seeding and the loads share this id; kRestaurant + 1 serves as a restaurant whose receipts
// must stay out of the list.
constexpr qint64 kRestaurant = 2;

// A time of the restaurant's zone, in UTC as the back office keeps it.
QDateTime at(int day, int hour, int minute = 0)
{
    // Mexico City is six hours behind UTC in December, so at(14, 23, 30) gives 05:30 of the 15th
    // in UTC.
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), QTimeZone("America/Mexico_City")).toUTC();
}

// The day headings of December 2026, as the list shows them.
QString dayOf(int day)
{
    // Three days have a heading here. Another day gives an empty text, so a test that uses one
    // must add its case first.
    switch (day) {
    case 14:
        return QStringLiteral("Lunes, 14 diciembre 2026");
    case 15:
        return QStringLiteral("Martes, 15 diciembre 2026");
    case 16:
        return QStringLiteral("Miércoles, 16 diciembre 2026");
    default:
        return QString();
    }
}

// One signed-in simulator with a controller on top. The controller is declared after the simulator
// and so is destroyed before it, while the API client it was built on still exists.
struct Bed {
    SimulatorFixture sim;
    std::unique_ptr<ReceiptsController> controller;

    Bed()
    {
        sim.signIn();
        controller = newController();
    }

    std::unique_ptr<ReceiptsController> newController() const
    {
        // A new chain of objects on the same API client, so a second controller shares the session
        // and the simulator but no state with the first.
        auto remote = std::make_shared<ReceiptsRemoteDataSourceImpl>(sim.api());
        return std::make_unique<ReceiptsController>(GetReceipts(std::make_shared<ReceiptsRepositoryImpl>(remote)));
    }

    qint64 add(int folio, const QDateTime& closedAt, qint64 restaurant = kRestaurant)
    {
        closed_tickets::Sample sample;
        sample.folio = folio;
        sample.closedAt = closedAt;
        sample.items = {closed_tickets::unitLine(folio * 10, QStringLiteral("Café"), QStringLiteral("35.00"), 1)};
        sample.payments = {closed_tickets::payment(folio, QStringLiteral("Efectivo"), QStringLiteral("35.00"))};
        return closed_tickets::add(sim.simulator().data(), restaurant, sample);
    }

    // Counts what reached the simulator, so a load that the controller turned down shows as an
    // unchanged size.
    QList<SimRequest> searches() { return sim.simulator().requestsTo("POST", "/tickets/search"); }
    const ReceiptsState& state() const { return controller->state(); }

    // Runs the load to its end, so the state can be compared on the next line without waiting.
    // Tests that need the state halfway call the controller themselves and hold the task.
    void first() { runTask(controller->loadFirstReceiptsPage(kRestaurant)); }
    void next() { runTask(controller->loadNextReceiptsPage(kRestaurant)); }
};

QStringList dates(const ReceiptsState& s)
{
    QStringList out;
    for (const ReceiptsDayGroup& g : s.receiptsByDay)
        out << g.date;
    return out;
}

// Flattens the groups in display order, so one comparison covers the order across days as well as
// within them.
QList<qint64> folios(const ReceiptsState& s)
{
    QList<qint64> out;
    for (const ReceiptsDayGroup& g : s.receiptsByDay)
        for (const Receipt& r : g.receipts)
            out << r.folio;
    return out;
}

QList<qsizetype> sizes(const ReceiptsState& s)
{
    QList<qsizetype> out;
    for (const ReceiptsDayGroup& g : s.receiptsByDay)
        out << g.receipts.size();
    return out;
}

// Both ends are included: range(23, 14) gives ten folios, 23 first and 14 last, which is one full
// page.
QList<qint64> range(qint64 from, qint64 downTo)
{
    QList<qint64> out;
    for (qint64 f = from; f >= downTo; --f)
        out << f;
    return out;
}

} // namespace

// The receipts controller over the simulator's closed-ticket search.
class TestReceiptsController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSearchAsksForOnePageOfTheRestaurantsClosedTickets()
    {
        Bed b;
        b.first();
        QCOMPARE(b.searches().size(), 1);
        const SimRequest request = b.searches().first();
        QCOMPARE(request.query.queryItemValue("per_page"), QString("10"));
        QCOMPARE(request.query.queryItemValue("page"), QString("1"));
        QCOMPARE(request.query.queryItemValue("include"), QString("customer,payments, items"));
        QCOMPARE(request.query.queryItemValue("orderBy"), QString("closedAt"));
        QVERIFY(request.header("authorization").startsWith("Bearer "));
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        // QJsonObject equality also rejects extra keys, so the body carries these two and no more.
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(body, (QJsonObject{{"search", "CLOSED"}, {"restaurantId", kRestaurant}}));
        // The id must travel as a JSON number; the refusal table further down has a row where the
        // same field sent as text gets a 400.
        QVERIFY(body.value("restaurantId").isDouble());
    }

    void pagingMergesDaysAndStopsPastTheEnd()
    {
        Bed b;
        // 23 receipts, the latest first: 8 on the 16th, 12 on the 15th, 3 on
        // the 14th; an open ticket and another restaurant's receipt are not
        // listed.
        int folio = 1;
        // Folios rise with the closing time: 1 to 3 fall on the 14th, 4 to 15 on the 15th and 16
        // to 23 on the 16th. Latest first is therefore the same as highest folio first.
        for (int i = 0; i < 3; ++i)
            b.add(folio++, at(14, 9 + i));
        for (int i = 0; i < 12; ++i)
            b.add(folio++, at(15, 9, i * 4));
        for (int i = 0; i < 8; ++i)
            b.add(folio++, at(16, 9 + i));
        b.add(99, at(16, 20), kRestaurant + 1);
        // The row is built as a closed ticket and its status overwritten before it is inserted. It
        // closes at 21:00 on the 16th, later than the others, so it would head the list if the
        // search let it through.
        QJsonObject open = closed_tickets::row(kRestaurant, {.folio = 98, .closedAt = at(16, 21)});
        open.insert("status", "OPEN");
        b.sim.simulator().data().insert("tickets", open);

        b.first();
        QCOMPARE(b.state().status, BlocDataStatus::success);
        QCOMPARE(dates(b.state()), (QStringList{dayOf(16), dayOf(15)}));
        // Ten receipts fill the first page: the eight of the 16th and the two latest of the 15th.
        QCOMPARE(sizes(b.state()), (QList<qsizetype>{8, 2}));
        QCOMPARE(folios(b.state()), range(23, 14));
        QCOMPARE(b.state().selectedReceipt->folio, 23);
        QCOMPARE(b.state().page, 1);

        // The 15th goes on in its group; the 14th comes as a new one.
        b.next();
        QCOMPARE(b.searches().last().query.queryItemValue("page"), QString("2"));
        QCOMPARE(b.state().page, 2);
        QCOMPARE(dates(b.state()), (QStringList{dayOf(16), dayOf(15)}));
        QCOMPARE(sizes(b.state()), (QList<qsizetype>{8, 12}));
        b.next();
        QCOMPARE(dates(b.state()), (QStringList{dayOf(16), dayOf(15), dayOf(14)}));
        QCOMPARE(folios(b.state()), range(23, 1));
        QCOMPARE(b.state().page, 3);
        // Page 3 brings three receipts, fewer than ten, yet the end is not set. It takes an empty
        // page to set it, which is the fourth.
        QVERIFY(!b.state().hasReachedEnd);
        QCOMPARE(b.state().selectedReceipt->folio, 23);

        b.next();
        QCOMPARE(b.searches().last().query.queryItemValue("page"), QString("4"));
        QCOMPARE(b.state().page, 4);
        QVERIFY(b.state().hasReachedEnd);
        QCOMPARE(b.state().status, BlocDataStatus::success);
        QCOMPARE(folios(b.state()).size(), 23);

        // With the end reached, a further call sends no search and leaves the page at 4.
        b.next();
        QCOMPARE(b.searches().size(), 4);
        QCOMPARE(b.state().page, 4);
    }

    void anEmptyFirstPageSelectsNothing()
    {
        Bed b;
        b.first();
        // Comparing the whole state shows that nothing but the status differs from a default one:
        // no groups, no selection, no message.
        QCOMPARE(b.state(), (ReceiptsState{.status = BlocDataStatus::success}));
    }

    void theSelectionChangesOnlyWithATapOrTheFirstPage()
    {
        Bed b;
        for (int f = 1; f <= 12; ++f)
            b.add(f, at(15, 8, f));
        b.first();
        // Twelve receipts fill one page and leave two for the next. Index 3 of the first page is
        // folio 9, after 12, 11 and 10, so it differs from the receipt the first page selects.
        const Receipt tapped = b.state().receiptsByDay.first().receipts.at(3);
        b.controller->selectReceipt(tapped);
        QCOMPARE(b.state().selectedReceipt, tapped);
        b.next();
        QCOMPARE(folios(b.state()).size(), 12);
        QCOMPARE(b.state().selectedReceipt, tapped);
    }

    void aFurtherPageIsAskedForOnceAtATime()
    {
        Bed b;
        for (int f = 1; f <= 15; ++f)
            b.add(f, at(15, 8, f));
        // Not while the first page loads either: it would replace what the
        // further page brought.
        QCoro::Task<void> firstLoad = b.controller->loadFirstReceiptsPage(kRestaurant);
        QCOMPARE(b.state().status, BlocDataStatus::loading);
        b.next();
        QTRY_COMPARE(b.state().status, BlocDataStatus::success);
        QCOMPARE(b.searches().size(), 1);

        QCoro::Task<void> one = b.controller->loadNextReceiptsPage(kRestaurant);
        QCOMPARE(b.state().status, BlocDataStatus::loadingNext);
        // The second call meets the status loadingNext and is dropped. Had it gone through, there
        // would be three searches, and the list could hold the same receipts twice.
        QCoro::Task<void> two = b.controller->loadNextReceiptsPage(kRestaurant);
        QTRY_COMPARE(b.state().status, BlocDataStatus::success);
        QCOMPARE(b.searches().size(), 2);
        QCOMPARE(b.state().page, 2);
        QCOMPARE(folios(b.state()), range(15, 1));
    }

    void failuresEndTheLoadAndKeepTheList_data()
    {
        // An empty message means the wording is left open; the test then asks just for some text.
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("refusal with its text") << SimFault::answer(500, {{"error", "Servicio caído"}})
                                               << "Servicio caído";
        QTest::newRow("a 3xx status is no page") << SimFault::answer(300, {{"error", "Elija una"}}) << "Elija una";
        // The body has no "error" key, so the message is the general one with the status code in
        // it.
        QTest::newRow("refusal without its text") << SimFault::answer(422, {{"detail", "x"}})
                                                  << "El servidor rechazó la solicitud (código 422)";
        QTest::newRow("a body that is not JSON") << SimFault::notJson(200) << "";
        QTest::newRow("no answer in time") << SimFault::noAnswer() << "";
    }

    void failuresEndTheLoadAndKeepTheList()
    {
        QFETCH(SimFault, fault);
        QFETCH(QString, message);
        Bed b;
        for (int f = 1; f <= 12; ++f)
            b.add(f, at(15, 8, f));
        const auto failWith = [&b, &fault] {
            // The short timeout keeps the row without an answer from waiting out the default one;
            // recover() puts the default back before a load that should succeed.
            b.sim.api()->setTimeout(std::chrono::milliseconds(300));
            b.sim.simulator().setFault("POST", "/tickets/search", fault);
        };
        const auto recover = [&b] {
            b.sim.simulator().clearFaults();
            b.sim.api()->setTimeout(ApiClient::kDefaultTimeout);
        };

        failWith();
        b.first();
        QCOMPARE(b.state().status, BlocDataStatus::failure);
        // Twelve receipts are stored, so the list is empty because of the failure and not for lack
        // of data.
        QVERIFY(b.state().receiptsByDay.isEmpty());
        QVERIFY(!b.state().message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(b.state().message, message);

        recover();
        b.first();
        QCOMPARE(folios(b.state()).size(), 10);

        // A failed further page keeps the list and its page; the next call
        // asks for the same page again.
        failWith();
        b.next();
        QCOMPARE(b.state().status, BlocDataStatus::failure);
        QCOMPARE(b.state().page, 1);
        QCOMPARE(folios(b.state()).size(), 10);
        QVERIFY(b.state().selectedReceipt);
        recover();
        b.next();
        QCOMPARE(b.searches().last().query.queryItemValue("page"), QString("2"));
        QCOMPARE(b.state().status, BlocDataStatus::success);
        QCOMPARE(b.state().page, 2);
        QCOMPARE(folios(b.state()), range(12, 1));
    }

    void aReceiptWithoutTerminalIsGroupedByItsClosingDay()
    {
        Bed b;
        b.add(1, at(14, 23, 30)); // still the 14th in Mexico City, the 15th in UTC
        // Closed 40 minutes after the first, but past local midnight. In UTC both fall on the
        // 15th, so grouping by the stored date would give one day instead of two.
        closed_tickets::Sample loose{.folio = 2, .tpvId = std::nullopt, .closedAt = at(15, 0, 10)};
        closed_tickets::add(b.sim.simulator().data(), kRestaurant, loose);
        b.first();
        QCOMPARE(dates(b.state()), (QStringList{dayOf(15), dayOf(14)}));
        QCOMPARE(b.state().receiptsByDay.first().receipts.first().tpvId, std::nullopt);
    }

    void theBackOfficeRefusesASearchItCannotRead_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("error");
        const QJsonObject fine{{"search", "CLOSED"}, {"restaurantId", kRestaurant}};
        QTest::newRow("page 0") << "0" << fine << "Solicitud rechazada: query.page: must be a positive integer";
        QTest::newRow("page not a number") << "uno" << fine << "Solicitud rechazada: query.page: must be a positive integer";
        QTest::newRow("no restaurant") << "1" << QJsonObject{{"search", "CLOSED"}} << "";
        QTest::newRow("restaurant as text") << "1" << QJsonObject{{"search", "CLOSED"}, {"restaurantId", "7"}} << "";
    }

    void theBackOfficeRefusesASearchItCannotRead()
    {
        QFETCH(QString, page);
        QFETCH(QJsonObject, body);
        QFETCH(QString, error);
        Bed b;
        b.add(1, at(15, 9));
        // Posts straight through the API client, since the test needs pages and bodies of its own
        // choosing. It pins the simulator's refusals, which the other tests lean on when a search
        // succeeds.
        const ApiResponse response =
            runTask(b.sim.api()->post(ReceiptsRemoteDataSourceImpl::searchPath(page), body));
        QCOMPARE(response.status(), 400);
        QVERIFY(!response.errorText(ApiResponse::kErrorKey).isEmpty());
        if (!error.isEmpty())
            QCOMPARE(response.errorText(ApiResponse::kErrorKey), error);
    }

    void aControllerGoneBeforeItsPageArrivesIsLeftAlone()
    {
        Bed b;
        b.add(1, at(15, 9));
        QCoro::Task<void> orphan = b.controller->loadFirstReceiptsPage(kRestaurant);
        // The controller goes while its search is still open, and the held task outlives it. The
        // second controller must load normally, and both searches must reach the simulator.
        b.controller.reset();
        auto other = b.newController();
        runTask(other->loadFirstReceiptsPage(kRestaurant));
        QTRY_COMPARE(b.searches().size(), 2);
        QCOMPARE(other->state().status, BlocDataStatus::success);
    }
};

// The class is declared in a source file, so moc's output is included below it; without that
// include the slots would have no metaobject to link to.
QTEST_MAIN(TestReceiptsController)
#include "test_receipts_controller.moc"
