/*
 * Posts moves of ticket lines to a simulated back office and checks what the caller is told and
 * what the tickets hold afterwards. A good move is answered with the new ticket, and both it and
 * the source ticket are then read back through the API. A refused move is checked by status and
 * error text, then by an unchanged number of tickets and unchanged lines of ticket 2. The expected
 * ids, quantities and totals rest on the seed data, so the simulator is started anew before each
 * test.
 */
#include "support/run_task.h"
#include "support/simulator_per_test.h"

#include <QJsonArray>
#include <QTest>

namespace {

const QString kMoveAndCreate = QStringLiteral("/tickets/move-and-create");

QJsonObject request(qint64 ticketId, const QJsonArray& items)
{
    return {{"ticketId", ticketId}, {"name", "Aparte"}, {"comments", ""}, {"items", items}};
}

QJsonObject item(qint64 id, double quantity)
{
    return {{"itemId", id}, {"quantity", quantity}};
}

// The lines of a ticket as "id:quantity[:toDispatch]".
QStringList linesOf(ApiClient& api, qint64 ticketId)
{
    QStringList lines;
    const QJsonObject ticket = runTask(api.get(QStringLiteral("/tickets/%1").arg(ticketId))).dataObject();
    for (const QJsonValue& value : ticket.value("items").toArray()) {
        const QJsonObject line = value.toObject();
        QString text = QStringLiteral("%1:%2").arg(line.value("id").toInteger()).arg(line.value("quantity").toVariant().toDouble());
        // Lines without the key get two parts, so a line of tortillas reads "5:2" while a weighed
        // one reads "4:0.75:0.75".
        if (line.contains("quantityToDispatch"))
            text += QStringLiteral(":%1").arg(line.value("quantityToDispatch").toVariant().toDouble());
        lines.append(text);
    }
    return lines;
}

} // namespace

// The back office's move of ticket lines into a new ticket: all or nothing.
class TestTicketSplitRoutes : public QObject {
    Q_OBJECT

    SimulatorPerTest m_sim;
    ApiClient& api() { return m_sim.api(); }

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row too, so a row can't see what an earlier
    // one moved.
    void init() { QVERIFY(m_sim.start()); }
    void cleanup() { m_sim.stop(); }

    void aMoveTakesThePartsIntoANewTicket()
    {
        // "Sr. Gómez": 0.75 kg of carnitas (line 4) and two tortillas (line 5).
        const ApiResponse moved =
            runTask(api().post(kMoveAndCreate, request(2, {item(4, 0.25), item(5, 1), item(5, 1)})));
        QCOMPARE(moved.status(), 201);
        const QJsonObject created = moved.dataObject();
        QCOMPARE(created.value("name").toString(), QStringLiteral("Aparte"));
        QCOMPARE(created.value("status").toString(), QStringLiteral("OPEN"));
        QCOMPARE(created.value("employee").toObject().value("id").toInteger(), 2);
        // The weighed line's price (285.00, the amount of 0.75 kg) is shared
        // by weight: 95.00 moves with 0.25 kg, 190.00 stays with 0.5 kg.
        QCOMPARE(created.value("total").toString(), QStringLiteral("125.00")); // 95 + 2 x 15
        QCOMPARE(linesOf(api(), 2), QStringList{"4:0.5:0.5"});
        QCOMPARE(runTask(api().get(QStringLiteral("/tickets/2"))).dataObject().value("total").toString(),
                 QStringLiteral("190.00"));
        const qint64 id = created.value("id").toInteger();
        const QStringList lines = linesOf(api(), id);
        // Numbered after everything the seed holds, as any new ticket and
        // line: folio 4 of the restaurant, lines 9 and 10.
        QCOMPARE(created.value("folio").toInteger(), 4);
        QCOMPARE(created.value("restaurantId").toInteger(), 1);
        QCOMPARE(lines, (QStringList{"9:0.25:0.25", "10:2"}));
    }

    void aMoveThatDoesNotFitChangesNothing_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("more than the line holds")
            << request(2, {item(5, 2), item(5, 1)}) << 400 << "Cantidad mayor a la del producto 5";
        QTest::newRow("part of a unit") << request(2, {item(5, 0.5)}) << 400
                                        << "El producto 5 se divide en unidades enteras";
        QTest::newRow("a line of another ticket") << request(2, {item(1, 1)}) << 400
                                                  << "El producto 1 no pertenece al ticket";
        // The items key is sent with an empty array, and is refused as if it were required and
        // absent.
        QTest::newRow("nothing to move") << request(2, {}) << 400 << "El campo items es requerido";
        QTest::newRow("a closed ticket") << request(3, {item(7, 1)}) << 400 << "El ticket no está abierto";
        QTest::newRow("no such ticket") << request(99, {item(7, 1)}) << 400
                                         << "Solicitud rechazada: body.ticketId: names no ticket";
    }

    void aMoveThatDoesNotFitChangesNothing()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        // Counted in the simulator's own rows, so a ticket created by a refused move would show
        // whatever its id.
        const int ticketsBefore = int(m_sim.data().rows("tickets").size());
        const ApiResponse answer = runTask(api().post(kMoveAndCreate, body));
        QCOMPARE(answer.status(), status);
        QCOMPARE(answer.errorText("error"), error);
        QCOMPARE(int(m_sim.data().rows("tickets").size()), ticketsBefore);
        // Holds for the rows about tickets 3 and 99 too, where ticket 2 was not named at all.
        QCOMPARE(linesOf(api(), 2), (QStringList{"4:0.75:0.75", "5:2"}));
    }
};

QTEST_MAIN(TestTicketSplitRoutes)
#include "test_ticket_split_routes.moc"
