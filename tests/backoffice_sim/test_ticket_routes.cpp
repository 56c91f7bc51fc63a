/*
 * Takes tickets through their life over HTTP: creation, change, added and deleted lines, and
 * cancellation, each checked by reading the ticket or the open list again. Totals get special
 * attention, because unit lines and weighed lines are summed by different rules. Small helpers
 * build the request bodies and fetch what is compared. The simulator starts anew for each test and
 * data row, and the ids, folios and counts expected here depend on the seed's three tickets being
 * the only ones at the start.
 */
#include "model/tickets/ticket.h"
#include "support/run_task.h"
#include "support/simulator_per_test.h"

#include <QJsonArray>
#include <QTest>

namespace {

// For a unit line the price is that of one piece; for a weighed line it is the amount of the whole
// line. Variants and modifiers are left out and inserted by the tests that need them.
QJsonObject line(qint64 articleId, const QJsonValue& quantity, double price, const QString& saleFor = "UNIT")
{
    return {{"articleId", articleId}, {"quantity", quantity}, {"price", price}, {"saleFor", saleFor}};
}

// Passing {} for the items sends an empty array, which is not the same as a body without the key.
QJsonObject ticketBody(qint64 restaurantId, const QJsonArray& items)
{
    return {{"employeeId", 4}, {"restaurantId", restaurantId}, {"name", "Mesa 9"}, {"paymentMethod", "Efectivo"},
            {"deliveryMethod", "Comer aquí"}, {"comments", ""}, {"orderType", "Comer aquí"}, {"items", items}};
}

// Keeps the order of the answer, so comparisons also check the order of the open list.
QStringList openNames(ApiClient& api, qint64 restaurantId)
{
    QStringList names;
    for (const QJsonValue& ticket : runTask(api.get(QString("/tickets/open?restaurantId=%1").arg(restaurantId))).dataArray())
        names.append(ticket.toObject().value("name").toString());
    return names;
}

QJsonObject ticket(ApiClient& api, qint64 id)
{
    return runTask(api.get(QString("/tickets/%1").arg(id))).dataObject();
}

QList<qint64> lineIds(const QJsonObject& ticket)
{
    QList<qint64> ids;
    for (const QJsonValue& line : ticket.value("items").toArray())
        ids.append(line.toObject().value("id").toInteger());
    return ids;
}

} // namespace

// The simulator keeps the tickets of the run as a back office would.
class TestTicketRoutes : public QObject {
    Q_OBJECT

    SimulatorPerTest m_sim;
    ApiClient& api() { return m_sim.api(); }

private Q_SLOTS:
    // With the seed in place, the first ticket created gets id 4 and its first line id 9.
    void init() { QVERIFY(m_sim.start()); }
    void cleanup() { m_sim.stop(); }

    void theSeedsOpenTicketsWithTheirTotals()
    {
        const QJsonArray open = runTask(api().get("/tickets/open?restaurantId=1")).dataArray();
        // The seed's third ticket is closed and must not be listed.
        QCOMPARE(open.size(), 2);
        // (22 + 5 + 12) x 3 + 55 + 75, and 380 x 0.75 + 15 x 2
        QCOMPARE(open.at(0).toObject().value("total").toString(), QString("247.00"));
        QCOMPARE(open.at(1).toObject().value("total").toString(), QString("315.00"));
        // This line alone is 380 x 0.75 = 285.00; the other line supplies the remaining 30.00.
        QCOMPARE(open.at(1).toObject().value("items").toArray().at(0).toObject().value("total").toString(),
                 QString("285.00"));
        for (const QJsonValue& value : open)
            QCOMPARE(Ticket::fromJson(value.toObject()).status, TicketStatus::OPEN);
        QCOMPARE(openNames(api(), 2), QStringList());
        // The restaurant is a required part of the query.
        QCOMPARE(runTask(api().get("/tickets/open")).status(), 400);
    }

    void creationNumbersTicketsAndLines()
    {
        QJsonObject tacos = line(7, 3, 22);
        tacos.insert("comments", "Sin cebolla");
        // Options 21 and 23 cost 12 and 8.50, so one taco comes to 42.50 and the line of three to
        // 127.50.
        tacos.insert("modifiers", QJsonArray{QJsonObject{{"modifierId", 3}, {"optionIds", QJsonArray{21, 23}}}});
        QJsonObject litre = line(28, 1, 55);
        litre.insert("variantId", 5);
        // A weighed line's price is the amount of its weight: 420 x 0.333.
        const QJsonArray items{tacos, litre, line(54, 0.333, 139.86, "WEIGHT")};
        const ApiResponse created = runTask(api().post("/tickets", ticketBody(1, items)));
        QCOMPARE(created.status(), 201);
        const QJsonObject answer = created.dataObject();
        const qint64 id = answer.value("id").toInteger();
        QCOMPARE(id, 4);

        const QJsonObject stored = ticket(api(), id);
        QCOMPARE(stored.value("folio").toInteger(), 4);
        QCOMPARE(stored.value("folio3").toInteger(), 4);
        QCOMPARE(stored.value("status").toString(), QString("OPEN"));
        QCOMPARE(stored.value("employee").toObject(), (QJsonObject{{"id", 4}, {"name", "Diego Ramírez"}}));
        // Line ids run on across tickets instead of starting again at 1 in each.
        QCOMPARE(lineIds(stored), (QList<qint64>{9, 10, 11}));
        const Ticket read = Ticket::fromJson(stored);
        QCOMPARE(read.items.at(0).modifiers.first().options.size(), 2);
        QCOMPARE(read.items.at(0).modifiers.first().options.last().name, QString("Cebolla asada"));
        QCOMPARE(read.items.at(0).comments, QString("Sin cebolla"));
        // The category was not sent; the simulator takes it from the article.
        QCOMPARE(read.items.at(0).categoryId, 2);
        QCOMPARE(read.items.at(1).name, QString("Agua de horchata(Litro)"));
        // The quantity sent comes back as the weight, and the base price is the 420 per kilo, not
        // the 139.86 sent as the line's price.
        QCOMPARE(read.items.at(2).weight, 0.333);
        QCOMPARE(*read.items.at(2).basePrice, 420.0);
        // (22 + 12 + 8.50) x 3, 55, and the weighed line's 139.86
        QCOMPARE(stored.value("total").toString(), QString("322.36"));

        // Folios count per restaurant.
        const ApiResponse other = runTask(api().post("/tickets", ticketBody(2, {line(1, 1, 95)})));
        QCOMPARE(ticket(api(), other.dataObject().value("id").toInteger()).value("folio").toInteger(), 1);
        // The new ticket goes to the end of the list, and the one of restaurant 2 stays out of it.
        QCOMPARE(openNames(api(), 1), (QStringList{"Mesa 4", "Sr. Gómez", "Mesa 9"}));
        QCOMPARE(openNames(api(), 2), QStringList{"Mesa 9"});
    }

    void lineAmountsAsTheBackOfficeReadsThem_data()
    {
        QTest::addColumn<QJsonObject>("posted");
        QTest::addColumn<QString>("lineTotal");
        // Option 21 adds 12 to whatever it is chosen for.
        const QJsonArray cheese{QJsonObject{{"modifierId", 3}, {"optionIds", QJsonArray{21}}}};
        QTest::newRow("units: (price + options) x quantity") << line(2, 3, 110) << "330.00";
        QJsonObject withCheese = line(2, 3, 110);
        withCheese.insert("modifiers", cheese);
        // The option is paid for each piece: (110 + 12) x 3 = 366.00.
        QTest::newRow("units with an option") << withCheese << "366.00";
        // A weighed line's price is its amount: no factor of its weight.
        QTest::newRow("weighed: its price") << line(54, 0.75, 315, "WEIGHT") << "315.00";
        // The option is added once and not scaled by the weight: 126.54 + 12 = 138.54.
        QJsonObject weighedWithCheese = line(53, 0.333, 126.54, "WEIGHT");
        weighedWithCheese.insert("modifiers", cheese);
        QTest::newRow("weighed: its price and its option once") << weighedWithCheese << "138.54";
        // A line in KG follows the weighed rule too: its total is the 950 sent, not 950 x 2.5.
        QTest::newRow("weighed in another unit") << QJsonObject{{"articleId", 53}, {"quantity", 2.5},
                                                                 {"price", 950}, {"saleFor", "KG"}}
                                                  << "950.00";
    }

    void lineAmountsAsTheBackOfficeReadsThem()
    {
        QFETCH(QJsonObject, posted);
        QFETCH(QString, lineTotal);
        // The second line of 2 at 15 shows that the ticket's total sums its lines and does not
        // just repeat the first.
        const ApiResponse created = runTask(api().post("/tickets", ticketBody(1, {posted, line(62, 2, 15)})));
        QCOMPARE(created.status(), 201);
        const QJsonObject stored = ticket(api(), created.dataObject().value("id").toInteger());
        QCOMPARE(stored.value("items").toArray().at(0).toObject().value("total").toString(), lineTotal);
        // Counts in whole cents to keep binary fractions out of the expected text. The 3000 is the
        // second line: 366.00 becomes 36600 + 3000 = 39600, printed as 396.00.
        const qint64 cents = qRound64(lineTotal.toDouble() * 100) + 3000;
        QCOMPARE(stored.value("total").toString(), QString::number(cents / 100.0, 'f', 2));
    }

    void refusedCreationsKeepNothing_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown article") << ticketBody(1, {line(999, 1, 10)}) << "Solicitud rechazada: body.items[0].articleId: names no article";
        QJsonObject variant = line(28, 1, 55);
        variant.insert("variantId", 99);
        QTest::newRow("unknown variant") << ticketBody(1, {variant}) << "Variante no disponible";
        QJsonObject option = line(7, 1, 22);
        // Option 21 belongs to modifier group 3, so asking for it under group 2 must be refused,
        // although both ids exist.
        option.insert("modifiers", QJsonArray{QJsonObject{{"modifierId", 2}, {"optionIds", QJsonArray{21}}}});
        QTest::newRow("option of another group") << ticketBody(1, {option}) << "Solicitud rechazada: body.items[0].modifiers[0].optionIds[0]: names no option of the modifier group";
        // The rows for the employee and the customer carry no lines, so the only thing to object
        // to is the id they add.
        QJsonObject employee = ticketBody(1, {});
        employee.insert("employeeId", 99);
        QTest::newRow("unknown employee") << employee << "Solicitud rechazada: body.employeeId: names no employee";
        QJsonObject customer = ticketBody(1, {});
        customer.insert("customerId", 7);
        QTest::newRow("unknown customer") << customer << "Solicitud rechazada: body.customerId: names no customer";
        QJsonObject noItems = ticketBody(1, {});
        noItems.remove("items");
        QTest::newRow("no items") << noItems << "Solicitud rechazada: body.items: required";
    }

    void refusedCreationsKeepNothing()
    {
        QFETCH(QJsonObject, body);
        QFETCH(QString, error);
        const ApiResponse refused = runTask(api().post("/tickets", body));
        QCOMPARE(refused.status(), 400);
        QCOMPARE(refused.errorText(ApiResponse::kErrorKey), error);
        // The seed's three tickets are still the only ones, and id 4, the next to be given out,
        // leads nowhere.
        QCOMPARE(m_sim.data().rows("tickets").size(), 3);
        QCOMPARE(runTask(api().get("/tickets/4")).status(), 404);
    }

    void updateChangesOnlyTheKeysSent()
    {
        const QJsonObject before = ticket(api(), 1);
        const ApiResponse answer = runTask(api().put("/tickets/1", {{"employeeId", 2}}));
        // The answer holds just the id, so the ticket has to be fetched again to see the change.
        QCOMPARE(answer.dataObject(), (QJsonObject{{"id", 1}}));
        QJsonObject after = ticket(api(), 1);
        QCOMPARE(after.value("employee").toObject().value("name").toString(), QString("Carlos Méndez"));
        QCOMPARE(after.value("name"), before.value("name"));
        QCOMPARE(after.value("items"), before.value("items"));

        // The customer is put straight into the simulator's data, and the id it was given is used
        // in the update.
        const qint64 customer = m_sim.data().insert("customers", {{"name", "Rosa"}}).value("id").toInteger();
        QVERIFY(runTask(api().put("/tickets/1", {{"customerId", customer}})).isSuccess());
        after = ticket(api(), 1);
        QCOMPARE(after.value("customer").toObject().value("name").toString(), QString("Rosa"));
        QCOMPARE(after.value("name"), before.value("name"));
        // A full header without items or customerId: the name changes, while the customer set
        // before has to stay.
        QJsonObject header = ticketBody(1, {});
        header.remove("items");
        header.insert("name", "Mesa 4 y 5");
        QVERIFY(runTask(api().put("/tickets/1", header)).isSuccess());
        after = ticket(api(), 1);
        QCOMPARE(after.value("customer").toObject().value("name").toString(), QString("Rosa"));
        QCOMPARE(after.value("name").toString(), QString("Mesa 4 y 5"));
        QCOMPARE(runTask(api().put("/tickets/99", header)).status(), 404);
    }

    void linesAreAddedAndDeleted()
    {
        QVERIFY(runTask(api().post("/tickets/items/2", {{"items", QJsonArray{line(1, 2, 95)}}})).isSuccess());
        // An empty list is accepted and adds nothing, as the ids below show.
        QVERIFY(runTask(api().post("/tickets/items/2", {{"items", QJsonArray()}})).isSuccess());
        QCOMPARE(lineIds(ticket(api(), 2)), (QList<qint64>{4, 5, 9}));
        // The seed's 315.00 plus 2 x 95 gives 505.00.
        QCOMPARE(ticket(api(), 2).value("total").toString(), QString("505.00"));

        // Here the number in the path is the id of a line, whereas the POST above takes the id of
        // a ticket.
        QVERIFY(runTask(api().del("/tickets/items/4")).isSuccess());
        QCOMPARE(lineIds(ticket(api(), 2)), (QList<qint64>{5, 9}));
        QCOMPARE(ticket(api(), 2).value("total").toString(), QString("220.00"));
        const ApiResponse gone = runTask(api().del("/tickets/items/4"));
        QCOMPARE(gone.status(), 404);
        QCOMPARE(gone.errorText(ApiResponse::kErrorKey), QString("Línea no encontrada"));
        // A closed ticket takes no changes.
        QCOMPARE(runTask(api().del("/tickets/items/6")).status(), 400);
        // Ticket 3 is the closed one in the seed.
        QCOMPARE(runTask(api().post("/tickets/items/3", {{"items", QJsonArray{line(1, 1, 95)}}})).status(), 400);
    }

    void aCancelledTicketLeavesTheOpenList()
    {
        const ApiResponse cancelled = runTask(api().put("/tickets/1/cancel", {{"ticketId", 1}}));
        QCOMPARE(cancelled.status(), 200);
        QCOMPARE(openNames(api(), 1), QStringList{"Sr. Gómez"});
        // The ticket leaves the open list but is kept, and can still be fetched by its id.
        QCOMPARE(ticket(api(), 1).value("status").toString(), QString("CANCELLED"));
        // A second cancel is refused, as is a change to the cancelled ticket or a cancel of the
        // closed ticket 3.
        QCOMPARE(runTask(api().put("/tickets/1/cancel")).status(), 400);
        QCOMPARE(runTask(api().put("/tickets/1", {{"name", "Otra"}})).status(), 400);
        QCOMPARE(runTask(api().put("/tickets/3/cancel")).status(), 400);
        const ApiResponse missing = runTask(api().get("/tickets/99"));
        QCOMPARE(missing.status(), 404);
        QCOMPARE(missing.errorText(ApiResponse::kMessageKey), QString("Ticket no encontrado"));
    }
};

QTEST_MAIN(TestTicketRoutes)
#include "test_ticket_routes.moc"
