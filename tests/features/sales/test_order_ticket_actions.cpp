/*
 * Drives the order controller through loading a ticket, deleting a sent line and cancelling, and
 * compares its state with the requests and tickets held by a simulated back office. Each test
 * makes its own SaleFixture, takes the controller from it and, as a rule, loads a seeded ticket
 * before acting. "Mesa 4" is ticket 1 with three lines and "Sr. Gómez" is ticket 2 with two, which
 * is where the ids and counts in the checks come from. Failures and delays are set on the
 * simulator before the call that is to meet them.
 */
#include "support/entity_to_string.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

// Lets the enum be a column of the test table, as addColumn and QFETCH need a declared metatype.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SendFormStatus)

namespace {

constexpr qint64 kRestaurant = SaleFixture::kRestaurant;

// Asks the repository for a fresh list instead of reading the order's state, so the answer shows
// what the back office holds.
QList<qint64> openIds(SaleFixture& f)
{
    QList<qint64> ids;
    const Result<QList<Ticket>> open = runTask(f.ticketsRepository->refreshOpenTickets(kRestaurant));
    for (const Ticket& ticket : open.value())
        ids.append(ticket.id);
    return ids;
}

} // namespace

// Taking an open ticket into the order, deleting one of its sent lines and
// cancelling it, against the back office.
class TestOrderTicketActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadTicketTakesItsLinesAsSent()
    {
        SaleFixture f;
        auto order = f.orderController();
        // Differs from the ticket's own type, so that the check for "Comer aquí" below proves the
        // load replaced it.
        order->setOrderType(QStringLiteral("A domicilio"));
        const Ticket ticket = f.openTicket(QStringLiteral("Mesa 4"));
        ManualClock clock;
        QList<bool> loading;
        // Records the flag on every state change, so the list shows both the order of the changes
        // and their number.
        connect(order.get(), &ControllerBase::stateChanged, this, [&] { loading.append(order->state().loadingTicket); });
        order->loadTicket(ticket);
        QCOMPARE(loading, QList<bool>{true});
        // One millisecond before the delay ends nothing has been taken in; the next one completes
        // the load.
        clock.advance(CurrentOrderController::kLoadDelay - std::chrono::milliseconds(1));
        QVERIFY(order->state().items.isEmpty());
        clock.advance(std::chrono::milliseconds(1));
        // The whole load makes exactly two state changes, one when it starts and one when it ends.
        QCOMPARE(loading, (QList<bool>{true, false}));

        const CurrentOrderState& s = order->state();
        QCOMPARE(s.ticket, ticket);
        QCOMPARE(s.items.size(), 3);
        for (qsizetype i = 0; i < s.items.size(); ++i) {
            QVERIFY(s.items.at(i).isReadOnly);
            QCOMPARE(s.items.at(i).id, ticket.items.at(i).id);
            // A loaded line carries its ticket-line id as article id too, so it can share an id
            // with an unsent line of another article.
            QCOMPARE(s.items.at(i).articleId, ticket.items.at(i).id);
        }
        // The tacos' chosen options come along.
        QCOMPARE(s.items.first().modifiersSelected.size(), 2);
        QCOMPARE(s.items.first().modifiersSelected.first().options.first().name, QStringLiteral("Habanero"));
        QCOMPARE(s.items.at(2).comments, QStringLiteral("Sin crema"));
        QCOMPARE(s.nameInput.value(), QStringLiteral("Mesa 4"));
        // The name counts as already filled in and its characters are checked, while the order
        // type below skips the character check.
        QVERIFY(!s.nameInput.isPristine() && s.nameInput.validatesCharacters());
        QCOMPARE(s.orderTypeInput.value(), QStringLiteral("Comer aquí"));
        QVERIFY(!s.orderTypeInput.validatesCharacters());
        QVERIFY(s.customer.isEmpty());
        // Filling the fields from the ticket does not count as an edit by the operator.
        QVERIFY(!s.detailsEdited);
    }

    void deleteSentItemTakesOnlyTheSentLine()
    {
        SaleFixture f;
        auto order = f.orderController();
        loadTicket(*order, f.openTicket(QStringLiteral("Mesa 4")));
        // The guacamole's article id is the tacos' ticket-line id.
        const OrderItem guacamole = orderLine(f.seedArticle(1));
        order->addItem(guacamole);
        // Both lines now have id 1, so a deletion that went by id alone would take the guacamole
        // as well.
        QCOMPARE(order->state().items.first().id, guacamole.id);

        runTask(order->deleteSentItem(1));
        const CurrentOrderState& s = order->state();
        QCOMPARE(s.deleteItemStatus, BlocDataStatus::success);
        // Three sent lines plus one new, less the one deleted.
        QCOMPARE(s.items.size(), 3);
        QCOMPARE(s.items.last(), guacamole);
        QVERIFY(!s.items.last().isReadOnly);
        QCOMPARE(f.requestsTo("DELETE", "/tickets/items/1").size(), 1);
        // Read from the back office itself: the ticket had three lines there and keeps two.
        const QJsonArray stored = f.backOfficeTicket(1).value("items").toArray();
        QCOMPARE(stored.size(), 2);
    }

    // While a sent line's deletion runs, the order is held: a save sends
    // nothing, and once the deletion ends the order is the back office's.
    void aLineBeingDeletedHoldsTheOrder()
    {
        SaleFixture f;
        auto order = f.orderController();
        loadTicket(*order, f.openTicket(QStringLiteral("Mesa 4")));
        order->addItem(orderLine(f.seedArticle(2)));
        // Has to be set before the deletion starts. The request then arrives but gets no answer,
        // which keeps the order in its writing state for the checks.
        f.sim.simulator().holdAnswers("DELETE", "/tickets/items/{itemId}");
        auto deleting = order->deleteSentItem(2);
        // Waits until the request has reached the simulator, so the save below surely runs in the
        // middle of the deletion.
        QTRY_COMPARE(f.sim.simulator().heldCount(), 1);
        QVERIFY(order->state().isWriting());

        // The save finishes although it is held back, so it can be run to its end without
        // releasing the deletion.
        runTask(order->saveTicketChanges(kRestaurant, SaleFixture::kEmployee, TicketUpdatedAfter::saveChanges));
        order->removeItem(order->state().items.last());
        QVERIFY(f.requestsTo("PUT", "/tickets/1").isEmpty());
        QVERIFY(f.requestsTo("POST", "/tickets/items/1").isEmpty());
        // Three sent lines and the new one: the deletion has not taken effect yet, and removeItem
        // was ignored as well.
        QCOMPARE(order->state().items.size(), 4);

        f.sim.simulator().releaseHeld();
        // The answer must be released first, or the deletion being waited for could not end.
        runTask(std::move(deleting));
        QVERIFY(!order->state().isWriting());
        QCOMPARE(order->state().deleteItemStatus, BlocDataStatus::success);
        QList<OrderItem> sent = order->state().items;
        // Leaves out lines that were never sent, as the back office knows nothing of them.
        sent.removeIf([](const OrderItem& line) { return !line.isReadOnly; });
        QCOMPARE(sent.size(), f.backOfficeTicket(1).value("items").toArray().size());
    }

    void aRefusedDeletionKeepsTheLine_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 400 << "No se puede eliminar";
        QTest::newRow("server error") << 500 << "Error interno";
    }

    // Whatever the error status, the text under "error" in the answer becomes the state's message
    // and the lines stay as they were.
    void aRefusedDeletionKeepsTheLine()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        SaleFixture f;
        auto order = f.orderController();
        loadTicket(*order, f.openTicket(QStringLiteral("Mesa 4")));
        const QList<OrderItem> before = order->state().items;
        // Replaces the answer for any line of any ticket, as the path is given as a pattern.
        f.sim.simulator().setFault("DELETE", "/tickets/items/{itemId}", SimFault::answer(status, {{"error", message}}));
        runTask(order->deleteSentItem(2));
        QCOMPARE(order->state().deleteItemStatus, BlocDataStatus::failure);
        QCOMPARE(order->state().message, message);
        QCOMPARE(order->state().items, before);
    }

    void cancelTakesTheTicketOffTheOpenList()
    {
        SaleFixture f;
        auto order = f.orderController();
        loadTicket(*order, f.openTicket(QStringLiteral("Sr. Gómez")));
        QList<SendFormStatus> seen;
        connect(order.get(), &ControllerBase::stateChanged, this, [&] { seen.append(order->state().cancelStatus); });
        runTask(order->cancelTicket());
        // One change to submitting and one to success, with no further state change in between or
        // after.
        QCOMPARE(seen, (QList<SendFormStatus>{SendFormStatus::submitting, SendFormStatus::success}));
        QCOMPARE(f.requestsTo("PUT", "/tickets/2/cancel").first().jsonObject(), std::optional(QJsonObject{{"ticketId", 2}}));
        // Ticket 2 was cancelled, so only "Mesa 4" is left open.
        QCOMPARE(openIds(f), QList<qint64>{1});
        // The lines stay for the screen to send to the kitchen as cancelled.
        QCOMPARE(order->state().items.size(), 2);
    }

    // The 2xx answers count as success. A redirect is a failure just like 400 and 500, and its
    // message is shown too.
    void cancelAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<SendFormStatus>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("201") << 201 << SendFormStatus::success << "";
        QTest::newRow("204") << 204 << SendFormStatus::success << "";
        QTest::newRow("302") << 302 << SendFormStatus::failure << "Redirigido";
        QTest::newRow("400") << 400 << SendFormStatus::failure << "El ticket ya se cobró";
        QTest::newRow("500") << 500 << SendFormStatus::failure << "Error interno";
    }

    void cancelAnswers()
    {
        QFETCH(int, status);
        QFETCH(SendFormStatus, outcome);
        QFETCH(QString, message);
        SaleFixture f;
        auto order = f.orderController();
        const Ticket ticket = f.openTicket(QStringLiteral("Mesa 4"));
        loadTicket(*order, ticket);
        // A 204 answer has no body, so it is built raw; the other statuses carry the message as
        // JSON.
        const SimFault fault = status == 204 ? SimFault::raw(204, {}, "application/json")
                                             : SimFault::answer(status, {{"error", message}});
        f.sim.simulator().setFault("PUT", "/tickets/{id}/cancel", fault);
        runTask(order->cancelTicket());
        QCOMPARE(order->state().cancelStatus, outcome);
        QCOMPARE(order->state().message, message);
        // The ticket and its three lines stay in the order whether the cancellation succeeds or
        // fails.
        QCOMPARE(order->state().ticket, ticket);
        QCOMPARE(order->state().items.size(), 3);
    }

    void aLoadedTicketReplacesTheOrderWhole()
    {
        SaleFixture f;
        auto order = f.orderController();
        order->addItem(orderLine(f.seedArticle(1)));
        // The line and the customer are there to be lost: a load that merged would leave three
        // lines and keep Rosa.
        order->setCustomer(Customer{.id = 9, .name = QStringLiteral("Rosa")});
        loadTicket(*order, f.openTicket(QStringLiteral("Sr. Gómez")));
        QCOMPARE(order->state().items.size(), 2);
        QVERIFY(order->state().customer.isEmpty());
        QCOMPARE(order->state().commentsInput.value(), QStringLiteral("Pasa a recoger 14:30"));
    }
};

// The moc output for the Q_OBJECT class above is included below because the class has no header.
QTEST_MAIN(TestOrderTicketActions)
#include "test_order_ticket_actions.moc"
