/*
 * Checks the open-tickets repository and its local data source against the simulated back office
 * and a real store. A refresh downloads the list, replaces the stored one and returns what it
 * reads back, so most tests compare both the returned result and the names read directly from the
 * store. The failure tests first make one good refresh, then set a fault and check that the old
 * list survives. The remaining tests cover cancelling a ticket and removing one of its lines,
 * where the server's answer decides the result.
 */
#include "support/run_task.h"
#include "support/sale_fixture.h"

#include "core/local_store/store_keys.h"
#include "features/tickets/data/open_tickets_local_data_source_impl.h"
#include "model/records/typed_records.h"

#include <QJsonArray>
#include <QTest>

// Lets the test tables carry these types as columns, since QTest keeps its column values as meta
// types.
Q_DECLARE_METATYPE(Failure::Kind)
Q_DECLARE_METATYPE(SimFault)

namespace {

// Reads the store without going through the repository, so a test sees what was really saved. A
// list that is missing or cannot be read counts as empty here, so the two cases look alike.
QStringList storedNames(SaleFixture& f)
{
    QStringList names;
    const auto tickets = storedEntities<TicketModel>(runTask(f.store->loadLocal(StoreKeys::tickets)));
    for (const Ticket& ticket : tickets.value_or(QList<Ticket>{}))
        names.append(ticket.name);
    return names;
}

} // namespace

// The open-tickets data over the simulator and a real store.
class TestOpenTicketsData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refreshReplacesTheStoredList()
    {
        SaleFixture f;
        const Result<QList<Ticket>> first = runTask(f.ticketsRepository->refreshOpenTickets(1));
        QVERIFY(first.isValue());
        QCOMPARE(first.value().size(), 2);
        QCOMPARE(storedNames(f), (QStringList{"Mesa 4", "Sr. Gómez"}));
        // What comes back is what the store holds, read back.
        QCOMPARE(first.value().first().items.size(), 3);
        // The fraction survives the way through the store and back; a weight kept as a whole
        // number would fail here.
        QCOMPARE(first.value().last().items.first().weight, 0.75);

        // Cancels through the API directly, past the repository, so the stored list still has both
        // tickets until the next refresh.
        QVERIFY(runTask(f.sim.api()->put("/tickets/2/cancel")).isSuccess());
        QVERIFY(runTask(f.ticketsRepository->refreshOpenTickets(1)).isValue());
        // A refresh replaces and does not merge: the ticket the server no longer lists is gone
        // from the store too.
        QCOMPARE(storedNames(f), QStringList{"Mesa 4"});
    }

    // Two refreshes can overlap (the sale screen's and the open-tickets
    // page's): a read while the other one stores its list sees a list, the
    // old or the new one, never none.
    void aReadDuringAReplaceSeesAList()
    {
        SaleFixture f;
        const Result<QList<Ticket>> downloaded = runTask(f.ticketsRepository->refreshOpenTickets(1));
        QVERIFY(downloaded.isValue());
        // Works on the same store as the repository, so both see one list.
        OpenTicketsLocalDataSourceImpl local(f.store);
        // Kept in a named variable because a coroutine lambda reaches its captures through the
        // lambda object, which has to live until the coroutine has finished.
        const auto readWhileReplacing = [&]() -> QCoro::Task<QList<Ticket>> {
            // A QCoro task starts running at once and goes on to its first suspension, so the
            // replacement is already under way when the read below begins.
            QCoro::Task<void> replacing = local.replaceStoredTickets(downloaded.value());
            QList<Ticket> seen = co_await local.getStoredTickets();
            // Waits for the write before leaving, so that the check of the store below sees a
            // finished replacement.
            co_await std::move(replacing);
            co_return seen;
        };
        // The old and the new list both hold two tickets, so a different count means the read fell
        // into a gap between them.
        QCOMPARE(runTask(readWhileReplacing()).size(), 2);
        QCOMPARE(storedNames(f), (QStringList{"Mesa 4", "Sr. Gómez"}));
    }

    // A refusal by the server is a Server failure with the server's own text. An answer that
    // arrives but cannot be turned into tickets is a Cache failure. An empty message column means
    // that the test asks for some text without fixing which.
    void aFailedDownloadKeepsTheStoredList_data()
    {
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<Failure::Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << SimFault::answer(400, {{"error", "Sin permiso"}}) << Failure::Kind::Server
                                 << "Sin permiso";
        QTest::newRow("not JSON") << SimFault::notJson() << Failure::Kind::Cache
                                  << "La respuesta del servidor no tiene un formato válido";
        QTest::newRow("not a list") << SimFault::answer(200, {{"data", QJsonObject{{"id", 1}}}}) << Failure::Kind::Cache
                                    << "La respuesta del servidor no tiene un formato válido";
        // Here the list itself is well formed, but its one entry has nothing except an id, so
        // reading the ticket fails.
        QTest::newRow("not a ticket") << SimFault::answer(200, {{"data", QJsonArray{QJsonObject{{"id", 1}}}}})
                                      << Failure::Kind::Cache << "";
    }

    void aFailedDownloadKeepsTheStoredList()
    {
        QFETCH(SimFault, fault);
        QFETCH(Failure::Kind, kind);
        QFETCH(QString, message);
        SaleFixture f;
        // Fills the store first; without this there would be no list for the failed download to
        // keep.
        QVERIFY(runTask(f.ticketsRepository->refreshOpenTickets(1)).isValue());
        f.sim.simulator().setFault("GET", "/tickets/open", fault);
        const Result<QList<Ticket>> result = runTask(f.ticketsRepository->refreshOpenTickets(1));
        QVERIFY(result.isFailure());
        QCOMPARE(result.failure().kind(), kind);
        if (!message.isEmpty())
            QCOMPARE(result.failure().message(), message);
        QVERIFY(!result.failure().message().isEmpty());
        QCOMPARE(storedNames(f), (QStringList{"Mesa 4", "Sr. Gómez"}));
    }

    // The success range ends below 300, so a redirect counts as a refusal just like 400 and 404.
    void deleteOpenTicketSucceedsOnAny2xx_data()
    {
        QTest::addColumn<int>("status"); // 0: the simulator's own answer
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("200") << 0 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("302") << 302 << false;
        QTest::newRow("400") << 400 << false;
        QTest::newRow("404") << 404 << false;
    }

    void deleteOpenTicketSucceedsOnAny2xx()
    {
        QFETCH(int, status);
        QFETCH(bool, cancelled);
        SaleFixture f;
        // The path pattern with {id} also covers ticket 1, which is cancelled below. A 204 answer
        // carries no content, so its body is left empty while the others get an empty JSON object.
        if (status != 0)
            f.sim.simulator().setFault("PUT", "/tickets/{id}/cancel",
                                       SimFault::raw(status, status == 204 ? QByteArray() : "{}",
                                                     "application/json"));
        const Result<Unit> result = runTask(f.ticketsRepository->deleteOpenTicket(1));
        QCOMPARE(result.isValue(), cancelled);
        if (!cancelled) {
            QVERIFY(result.failure().isServer());
            // The text is the same for 302, 400 and 404; nothing from the answer's body goes into
            // it.
            QCOMPARE(result.failure().message(), QStringLiteral("Error al cancelar la cuenta"));
        }
        const QList<SimRequest> sent = f.requestsTo("PUT", "/tickets/1/cancel");
        // One request goes out whatever the answer, so a refused cancellation is not repeated by
        // the repository.
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().body.isEmpty());
    }

    void removeTicketItemCarriesTheRefusal()
    {
        SaleFixture f;
        qint64 ticketOf5 = 0;
        for (const QJsonValue& ticket : f.sim.simulator().data().rows("tickets")) {
            for (const QJsonValue& item : ticket.toObject().value("items").toArray())
                ticketOf5 = item.toObject().value("id").toInteger() == 5 ? ticket.toObject().value("id").toInteger()
                                                                         : ticketOf5;
        }
        QVERIFY(ticketOf5 > 0);
        QVERIFY(runTask(f.ticketsRepository->removeTicketItem(ticketOf5, 5)).isValue());
        // The same call a second time: the line is gone by now, so the server refuses. The failure
        // carries the server's own text, unlike a cancelled ticket's fixed message.
        const Result<Unit> again = runTask(f.ticketsRepository->removeTicketItem(ticketOf5, 5));
        QVERIFY(again.isFailure());
        QVERIFY(again.failure().isServer());
        QCOMPARE(again.failure().message(), QStringLiteral("Línea no encontrada"));
    }
};

QTEST_MAIN(TestOpenTicketsData)
#include "test_open_tickets_data.moc"
