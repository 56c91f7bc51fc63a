/*
 * Drives the order controller through creating and updating open tickets and checks its state, the
 * requests recorded by a simulated back office and the lines held there. A creation posts the
 * whole order; an update puts the header first and then posts the unsent lines; both end by
 * reading the ticket back. A failed write is a failed save that can be repeated, while a failed
 * read-back still counts as saved. The last test replaces the simulated address with one that
 * refuses connections.
 */
#include "support/entity_to_string.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"

#include "core/money/order_line_amount.h"
#include "features/sales/data/sale_local_data_source_impl.h"
#include "features/sales/data/sale_remote_data_source_impl.h"
#include "features/sales/domain/saved_line_ids.h"

#include <QJsonArray>
#include <QTest>

namespace {

constexpr qint64 kRestaurant = SaleFixture::kRestaurant;
constexpr qint64 kEmployee = SaleFixture::kEmployee;
// Faults are set on this pattern and so apply whatever the ticket's id, while the counts of
// requests name the concrete path, such as /tickets/1.
const QString kTicketPattern = QStringLiteral("/tickets/{id}");

// Gives an empty object both when no such request was made and when its body is not a JSON object.
// A missing key therefore does not prove by itself that a request was sent.
QJsonObject lastBody(SaleFixture& f, const QString& method, const QString& path)
{
    const QList<SimRequest> requests = f.requestsTo(method, path);
    return requests.isEmpty() ? QJsonObject() : requests.last().jsonObject().value_or(QJsonObject());
}

// The order of every kind of line: two plain units with a comment, tacos
// with an option of each group, a litre of horchata, 0.75 kg of carnitas.
QList<OrderItem> mixedOrder(const SaleFixture& f)
{
    // Tests address these lines by position: index 2 is the litre and index 3 the weighed line. No
    // two of them are alike, so they pair with their stored items without ambiguity.
    return {orderLine(f.seedArticle(1)).withQuantity(2).withComments(QStringLiteral("Sin cebolla")),
            orderLineWithOptions(f.seedArticle(7)), orderLineWithVariant(f.seedArticle(28), 1),
            weighedLine(f.seedArticle(53), 0.75)};
}

// Appends to whatever the order holds. On a loaded ticket the new lines join the sent ones, and
// the ticket's name becomes "Mesa 9".
void fill(CurrentOrderController& order, const QList<OrderItem>& lines)
{
    for (const OrderItem& line : lines)
        order.addItem(line);
    order.setOrderType(QStringLiteral("Para llevar"));
    order.setTicketName(QStringLiteral("Mesa 9"));
    order.setTicketComments(QStringLiteral("Sin prisa"));
}

// The lines the back office holds for the ticket.
qsizetype storedLineCount(SaleFixture& f, qint64 ticketId)
{
    // An absent list of items counts as 0 lines.
    return f.backOfficeTicket(ticketId).value("items").toArray().size();
}

} // namespace

// Saving the order as an open ticket: what travels, what comes back, and
// what a failure leaves.
class TestTicketSaves : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void creationSendsEveryLineAndReadsTheTicketBack()
    {
        SaleFixture f;
        auto order = f.orderController();
        const QList<OrderItem> lines = mixedOrder(f);
        fill(*order, lines);
        runTask(order->saveNewTicket(kRestaurant, kEmployee));

        const CurrentOrderState& s = order->state();
        QCOMPARE(s.saveStatus, SendFormStatus::success);
        QCOMPARE(s.items, lines); // a save leaves the order to the screen
        // The result goes to savedTicket alone. The order does not turn into a loaded ticket, so
        // hasTicket stays false after a creation.
        QVERIFY(!s.hasTicket());
        const Ticket& saved = s.savedTicket;
        QVERIFY(saved.id > 3);
        QCOMPARE(saved.folio, 4); // after the seed's three tickets of the restaurant
        QCOMPARE(saved.employee.name, QStringLiteral("Diego Ramírez"));
        QCOMPARE(saved.items.size(), 4);
        QCOMPARE(saved.items.at(2).name, QStringLiteral("Agua de horchata(Litro)"));
        QCOMPARE(saved.items.at(3).weight, 0.75);

        const QJsonObject body = lastBody(f, "POST", "/tickets");
        QCOMPARE(body.value("employeeId").toInteger(), kEmployee);
        QCOMPARE(body.value("restaurantId").toInteger(), kRestaurant);
        // No customer was set, and the key must then be left out rather than sent as null or 0.
        QVERIFY(!body.contains("customerId"));
        QCOMPARE(body.value("name").toString(), QStringLiteral("Mesa 9"));
        QCOMPARE(body.value("comments").toString(), QStringLiteral("Sin prisa"));
        // The order sets no payment method, yet the body names one.
        QCOMPARE(body.value("paymentMethod").toString(), QStringLiteral("Efectivo"));
        // The one order type set by fill() travels under two keys, deliveryMethod and orderType.
        QCOMPARE(body.value("deliveryMethod").toString(), QStringLiteral("Para llevar"));
        QCOMPARE(body.value("orderType").toString(), QStringLiteral("Para llevar"));
        const QJsonArray items = body.value("items").toArray();
        QCOMPARE(items.size(), 4);
        // The price is that of one unit, 95, and not the 190 of the line. The whole object is
        // compared, so an extra key such as an empty list of modifiers would fail.
        QCOMPARE(items.at(0).toObject(), (QJsonObject{{"articleId", 1}, {"quantity", 2}, {"price", 95},
                                                      {"saleFor", "UNIT"}, {"comments", "Sin cebolla"}}));
        // Options travel as ids grouped by modifier, without names or prices. The line itself
        // costs 22 + 12 = 34, so option 11 adds nothing and option 21 adds the 12.
        QCOMPARE(items.at(1).toObject().value("modifiers").toArray(),
                 (QJsonArray{QJsonObject{{"modifierId", 2}, {"optionIds", QJsonArray{11}}},
                             QJsonObject{{"modifierId", 3}, {"optionIds", QJsonArray{21}}}}));
        // The variant goes by its id, and the price beside it is the variant's.
        QCOMPARE(items.at(2).toObject().value("variantId").toInteger(), 5);
        QCOMPARE(items.at(2).toObject().value("price").toDouble(), 55.0);
        // A weighed line sends its weight as a decimal quantity and its amount as its price.
        QCOMPARE(items.at(3).toObject(), (QJsonObject{{"articleId", 53}, {"quantity", 0.75}, {"price", 285},
                                                      {"saleFor", "WEIGHT"}}));

        // One write, one read-back; the back office's total is the order's.
        QCOMPARE(f.requestsTo("POST", "/tickets").size(), 1);
        // This count must come before the test's own GET of the same path below, which would add a
        // second request.
        QCOMPARE(f.requestsTo("GET", QStringLiteral("/tickets/%1").arg(saved.id)).size(), 1);
        const QJsonObject stored = runTask(f.sim.api()->get(QStringLiteral("/tickets/%1").arg(saved.id))).dataObject();
        // 2 x 95, 22 + 12 of cheese, 55, 285 (0.75 kg at 380)
        QCOMPARE(order_amounts::orderTotalCents(lines), 56400);
        QCOMPARE(stored.value("total").toString(), QStringLiteral("564.00"));
    }

    // Takes the pairing through a real save instead of hand-made items. The lines were posted in
    // order and come back in that order, so line i must hold the id of item i.
    void savedLinesTakeTheIdsOfTheirItems()
    {
        SaleFixture f;
        auto order = f.orderController();
        fill(*order, mixedOrder(f));
        runTask(order->saveNewTicket(kRestaurant, kEmployee));
        const Ticket saved = order->state().savedTicket;
        const QList<OrderItem> lines = linesWithSavedIds(order->state().items, saved);
        QCOMPARE(lines.size(), saved.items.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(lines.at(i).id, saved.items.at(i).id);
    }

    // Creation and update differ for a customer without an id: creation sends the 0, while an
    // update leaves the key out.
    void customerId_data()
    {
        QTest::addColumn<bool>("withCustomer");
        QTest::addColumn<bool>("registered"); // else a customer without an id
        QTest::addColumn<bool>("sentOnCreation");
        QTest::addColumn<bool>("sentOnUpdate");
        QTest::newRow("no customer") << false << false << false << false;
        QTest::newRow("a customer") << true << true << true << true;
        QTest::newRow("a customer with id 0") << true << false << true << false;
    }

    void customerId()
    {
        QFETCH(bool, withCustomer);
        QFETCH(bool, registered);
        QFETCH(bool, sentOnCreation);
        QFETCH(bool, sentOnUpdate);
        SaleFixture f;
        Customer customer;
        if (withCustomer) {
            customer.name = QStringLiteral("Rosa Díaz");
            // The customer is inserted into the simulated back office first, so that the id sent
            // is one it knows. An unregistered customer keeps the id of a default Customer.
            if (registered)
                customer.id = f.sim.simulator().data().insert("customers", {{"name", customer.name}}).value("id").toInteger();
        }

        auto created = f.orderController();
        fill(*created, {orderLine(f.seedArticle(1))});
        // In the row without a customer this sets a blank one, which must have the same effect as
        // setting none.
        created->setCustomer(customer);
        runTask(created->saveNewTicket(kRestaurant, kEmployee));
        QCOMPARE(created->state().saveStatus, SendFormStatus::success);
        const QJsonObject creation = lastBody(f, "POST", "/tickets");
        QCOMPARE(creation.contains("customerId"), sentOnCreation);
        // The default of -1 tells a missing or non-numeric customerId from a real 0, which the
        // last row expects.
        if (sentOnCreation)
            QCOMPARE(creation.value("customerId").toInteger(-1), customer.id);

        // A second controller starts without the first one's order. "Mesa 4" is ticket 1, hence
        // the path checked below.
        auto updated = f.orderController();
        loadTicket(*updated, f.openTicket(QStringLiteral("Mesa 4")));
        updated->setCustomer(customer);
        runTask(updated->saveTicketChanges(kRestaurant, kEmployee, TicketUpdatedAfter::saveChanges));
        QCOMPARE(updated->state().saveStatus, SendFormStatus::success);
        const QJsonObject update = lastBody(f, "PUT", "/tickets/1");
        QCOMPARE(update.contains("customerId"), sentOnUpdate);
        // The PUT carries the header alone; lines go separately to /tickets/items/1.
        QVERIFY(!update.contains("items"));
    }

    // "Mesa 4" is loaded with three sent lines, so one new line makes four. Posting the sent lines
    // again would duplicate them in the ticket.
    void updatePostsOnlyTheUnsentLinesWithoutComments()
    {
        SaleFixture f;
        auto order = f.orderController();
        loadTicket(*order, f.openTicket(QStringLiteral("Mesa 4")));
        const OrderItem added = orderLine(f.seedArticle(1)).withComments(QStringLiteral("Para compartir"));
        order->addItem(added);
        order->setTicketName(QStringLiteral("Mesa 4 y 5"));
        runTask(order->saveTicketChanges(kRestaurant, kEmployee, TicketUpdatedAfter::reprintOrder));

        const CurrentOrderState& s = order->state();
        QCOMPARE(s.saveStatus, SendFormStatus::success);
        // The state keeps what the caller asked to follow the update, so that it can be read once
        // the save has succeeded.
        QCOMPARE(s.updatedAfter, TicketUpdatedAfter::reprintOrder);
        QCOMPARE(s.savedTicket.id, 1);
        QCOMPARE(s.savedTicket.name, QStringLiteral("Mesa 4 y 5"));
        QCOMPARE(s.savedTicket.items.size(), 4);
        // Lines added to a saved ticket carry no comments to the back office.
        QCOMPARE(s.savedTicket.items.last().comments, QString());

        QCOMPARE(lastBody(f, "PUT", "/tickets/1").value("name").toString(), QStringLiteral("Mesa 4 y 5"));
        const QJsonArray posted = lastBody(f, "POST", "/tickets/items/1").value("items").toArray();
        // The comment set on the new line must be absent as a key, not just empty.
        QCOMPARE(posted, (QJsonArray{QJsonObject{{"articleId", 1}, {"quantity", 1}, {"price", 95},
                                                 {"saleFor", "UNIT"}}}));
        // An update must never go through the creation path, which would open a second ticket.
        QVERIFY(f.requestsTo("POST", "/tickets").isEmpty());
    }

    // Ticket 2 has two lines and both are sent. The request for lines is still made, with an empty
    // list, and the ticket keeps its two lines.
    void updateWithEveryLineSentPostsAnEmptyList()
    {
        SaleFixture f;
        auto order = f.orderController();
        loadTicket(*order, f.openTicket(QStringLiteral("Sr. Gómez")));
        runTask(order->saveTicketChanges(kRestaurant, kEmployee, TicketUpdatedAfter::reprintBill));
        QCOMPARE(order->state().saveStatus, SendFormStatus::success);
        QCOMPARE(lastBody(f, "POST", "/tickets/items/2"), (QJsonObject{{"items", QJsonArray()}}));
        QCOMPARE(storedLineCount(f, 2), 2);
    }

    void theLastLineOfALoadedTicketLeavesTheTicketToUpdate()
    {
        SaleFixture f;
        // The seeded tickets are left alone: a first controller creates a ticket with a single
        // line, and a second one loads it by its name.
        auto creator = f.orderController();
        fill(*creator, {orderLine(f.seedArticle(1))});
        runTask(creator->saveNewTicket(kRestaurant, kEmployee));
        const qint64 id = creator->state().savedTicket.id;

        auto order = f.orderController();
        loadTicket(*order, f.openTicket(QStringLiteral("Mesa 9")));
        // The line has quantity 1, so taking one unit away leaves the order without it. The
        // ticket's id must survive that, because it decides whether the next save updates or
        // creates.
        order->decrementItem(order->state().items.first());
        QCOMPARE(order->state().ticket.id, id);
        order->addItem(orderLine(f.seedArticle(2)));
        runTask(order->saveTicketChanges(kRestaurant, kEmployee, TicketUpdatedAfter::saveChanges));
        QCOMPARE(order->state().saveStatus, SendFormStatus::success);
        // The one creation counted is the creator's. If emptying the order had dropped the ticket,
        // this would be 2 and the new line would be in another ticket.
        QCOMPARE(f.requestsTo("POST", "/tickets").size(), 1);
        QCOMPARE(f.requestsTo("POST", QStringLiteral("/tickets/items/%1").arg(id)).size(), 1);
    }

    // A status of 0 stands for an answer that is not JSON; other values are sent as the HTTP
    // status, with the message under "error". In the last row the header has already been accepted
    // when the lines are refused.
    void failedWrites_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("linePosts"); // requests that add lines to the ticket
        const QString invalid = QStringLiteral("La respuesta del servidor no tiene un formato válido");
        QTest::newRow("creation refused") << false << "POST" << "/tickets" << 400 << "Mesero sin turno" << 0;
        QTest::newRow("creation answer not JSON") << false << "POST" << "/tickets" << 0 << invalid << 0;
        // No lines may be posted once the header is refused, hence 0. In the next row the PUT goes
        // through, so the refused request for lines counts as 1.
        QTest::newRow("header update refused") << true << "PUT" << kTicketPattern << 400 << "Ticket bloqueado" << 0;
        QTest::newRow("lines refused") << true << "POST" << "/tickets/items/{id}" << 500 << "Sin cocina" << 1;
    }

    void failedWrites()
    {
        QFETCH(bool, update);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(int, linePosts);
        SaleFixture f;
        auto order = f.orderController();
        if (update)
            loadTicket(*order, f.openTicket(QStringLiteral("Mesa 4")));
        fill(*order, {orderLine(f.seedArticle(1))});
        // This is a copy, taken after the lines are added and before the save. The reference s
        // read later shows the live state instead.
        const CurrentOrderState before = order->state();
        f.sim.simulator().setFault(method, path, status == 0 ? SimFault::notJson()
                                                             : SimFault::answer(status, {{"error", message}}));
        // Kept as a lambda because the same save runs twice, first against the fault and again
        // after it is cleared.
        const auto save = [&] {
            if (update)
                runTask(order->saveTicketChanges(kRestaurant, kEmployee, TicketUpdatedAfter::reprintBill));
            else
                runTask(order->saveNewTicket(kRestaurant, kEmployee));
        };
        save();

        const CurrentOrderState& s = order->state();
        QCOMPARE(s.saveStatus, SendFormStatus::failure);
        QCOMPARE(s.message, message);
        QCOMPARE(s.items, before.items);
        QCOMPARE(s.ticket, before.ticket);
        // An update that failed must not announce reprintBill as its next step, since nothing is
        // ready to be printed.
        QCOMPARE(s.updatedAfter, before.updatedAfter);
        QCOMPARE(f.requestsTo("POST", "/tickets/items/1").size(), linePosts);
        // After a refused write there is nothing to read back, so no GET follows.
        QCOMPARE(f.requestsTo("GET", "/tickets/1").size(), 0);

        // The same order saves once the back office takes it.
        f.sim.simulator().clearFaults();
        // The order was kept unchanged, so the user can simply save again. This also shows that a
        // failure does not leave the controller blocked as if a save were still running.
        save();
        QCOMPARE(order->state().saveStatus, SendFormStatus::success);
    }

    // Covers both kinds of save with both kinds of unusable answer, a refusal with status 503 and
    // a body that is not JSON.
    void aFailedReadBackIsASavedTicket_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("notJson");
        QTest::newRow("creation, read-back refused") << false << false;
        QTest::newRow("creation, read-back not JSON") << false << true;
        QTest::newRow("update, read-back refused") << true << false;
        QTest::newRow("update, read-back not JSON") << true << true;
    }

    void aFailedReadBackIsASavedTicket()
    {
        QFETCH(bool, update);
        QFETCH(bool, notJson);
        SaleFixture f;
        auto order = f.orderController();
        if (update)
            loadTicket(*order, f.openTicket(QStringLiteral("Mesa 4")));
        fill(*order, {orderLine(f.seedArticle(1)), orderLine(f.seedArticle(3))});
        // Only the GET of a ticket fails. The POST and PUT before it succeed, so the back office
        // has already stored the order by the time the error arrives.
        f.sim.simulator().setFault("GET", kTicketPattern,
                                   notJson ? SimFault::notJson() : SimFault::answer(503, {{"message", "Mantenimiento"}}));
        if (update)
            runTask(order->saveTicketChanges(kRestaurant, kEmployee, TicketUpdatedAfter::saveChanges));
        else
            runTask(order->saveNewTicket(kRestaurant, kEmployee));

        // The back office has the lines; nothing invites sending them again.
        const CurrentOrderState& s = order->state();
        // Reporting a failure here would lead the user to save again and store the lines twice.
        // The message is empty for the same reason.
        QCOMPARE(s.saveStatus, SendFormStatus::success);
        QVERIFY(s.message.isEmpty());
        // An update keeps ticket 1. A creation gets 4, the next id after the seeded tickets.
        const qint64 id = update ? 1 : 4;
        QCOMPARE(s.savedTicket.id, id);
        // Without a read-back, savedTicket still has the id, the name given to the order and the
        // employee who saved it.
        QCOMPARE(s.savedTicket.name, QStringLiteral("Mesa 9"));
        QCOMPARE(s.savedTicket.employee.id, kEmployee);
        QCOMPARE(f.requestsTo("GET", QStringLiteral("/tickets/%1").arg(id)).size(), 1);
        QCOMPARE(f.requestsTo("POST", "/tickets").size(), update ? 0 : 1);
        QCOMPARE(f.requestsTo("POST", "/tickets/items/1").size(), update ? 1 : 0);
        // The update adds two lines to the three of "Mesa 4", which makes 5; the creation stores
        // its own two.
        QCOMPARE(storedLineCount(f, id), update ? 5 : 2);
        // Lines read back as none get no id rather than a wrong one.
        for (const OrderItem& line : linesWithSavedIds(s.items, s.savedTicket))
            QCOMPARE(line.id, line.isReadOnly ? line.id : 0);
    }

    void aSecondTapDoesNothingWhileASaveRuns()
    {
        SaleFixture f;
        auto order = f.orderController();
        fill(*order, {orderLine(f.seedArticle(1))});
        // The task is started but not awaited. It runs until it has to wait for the answer, which
        // leaves the status at submitting for the calls that follow.
        auto first = order->saveNewTicket(kRestaurant, kEmployee);
        QCOMPARE(order->state().saveStatus, SendFormStatus::submitting);
        // These calls finish at once and send nothing. If one of them waited for the running save
        // or started its own, the state or the counts below would show it.
        runTask(order->saveNewTicket(kRestaurant, kEmployee));
        runTask(order->saveTicketChanges(kRestaurant, kEmployee, TicketUpdatedAfter::saveChanges));
        runTask(order->cancelTicket());
        QCOMPARE(order->state().saveStatus, SendFormStatus::submitting);
        // The cancel status stays at invalid rather than becoming submitting or failure: the
        // cancellation was ignored, not refused.
        QCOMPARE(order->state().cancelStatus, SendFormStatus::invalid);
        runTask(std::move(first));
        QCOMPARE(order->state().saveStatus, SendFormStatus::success);
        QCOMPARE(f.requestsTo("POST", "/tickets").size(), 1);
        // With no ticket loaded the id is 0, so an update or a cancellation that slipped through
        // would have gone to these paths.
        QVERIFY(f.requestsTo("PUT", "/tickets/0").isEmpty());
        QVERIFY(f.requestsTo("PUT", "/tickets/0/cancel").isEmpty());
    }

    // While a save carries the order, the order takes no change: what the
    // save sends is what stays until the sale screen clears it.
    void theOrderTakesNoChangeWhileASaveRuns_data()
    {
        // The row's text picks the branch in the test. Its final else performs the load, so a new
        // row needs a branch of its own before that.
        QTest::addColumn<QString>("edit");
        for (const QString edit : {"add", "increment", "decrement", "remove", "replace", "order type", "customer",
                                   "name", "comment", "validate", "clear", "load"})
            QTest::newRow(qPrintable(edit)) << edit;
    }

    void theOrderTakesNoChangeWhileASaveRuns()
    {
        QFETCH(QString, edit);
        SaleFixture f;
        // Replaces real time, so that the delay of loadTicket can be passed at once instead of
        // being waited for.
        ManualClock clock;
        auto order = f.orderController();
        fill(*order, {orderLine(f.seedArticle(1)).withQuantity(2)});
        // Holding the answer keeps the save running for as long as the test needs. It must be set
        // before the save starts.
        f.sim.simulator().holdAnswers("POST", "/tickets");
        auto saving = order->saveNewTicket(kRestaurant, kEmployee);
        // A copy taken with the status already at submitting. The comparison below covers the
        // whole state, so a change to any field would show, not just one to the lines.
        const CurrentOrderState during = order->state();
        const OrderItem line = during.items.first();
        if (edit == "add")
            order->addItem(orderLine(f.seedArticle(2)));
        else if (edit == "increment")
            order->incrementItem(line);
        else if (edit == "decrement")
            order->decrementItem(line);
        else if (edit == "remove")
            order->removeItem(line);
        else if (edit == "replace")
            order->replaceItem(line.withQuantity(5), 0);
        else if (edit == "order type")
            order->setOrderType(QStringLiteral("A domicilio"));
        else if (edit == "customer")
            order->setCustomer(Customer{5, QStringLiteral("Sr. Gómez")});
        else if (edit == "name")
            order->setTicketName(QStringLiteral("Mesa 12"));
        else if (edit == "comment")
            order->setTicketComments(QStringLiteral("Sin cebolla"));
        else if (edit == "validate")
            order->validateTicketForm();
        else if (edit == "clear")
            order->clearOrder();
        else
            order->loadTicket(f.openTicket(QStringLiteral("Mesa 4")));
        // A load takes effect after its delay. Comparing the states before that time had passed
        // would miss a load that was merely late.
        clock.advance(CurrentOrderController::kLoadDelay);
        QCOMPARE(order->state(), during);

        f.sim.simulator().releaseHeld();
        runTask(std::move(saving));
        QCOMPARE(order->state().saveStatus, SendFormStatus::success);
        // The successful save does not empty the order either, and none of the refused edits is
        // applied afterwards.
        QCOMPARE(order->state().items, during.items);
        QCOMPARE(f.requestsTo("POST", "/tickets").size(), 1);
    }

    void anUnreachableBackOfficeEndsTheSave()
    {
        SaleFixture f;
        // The controller is put together by hand because the one from the fixture talks to the
        // simulator. This client has the same HTTP layer and credentials but an address that
        // refuses connections.
        auto api = std::make_shared<ApiClient>(f.sim.http(), f.sim.credentials(), SimulatorFixture::refusedBaseUrl());
        auto repository = std::make_shared<SaleRepositoryImpl>(std::make_shared<SaleRemoteDataSourceImpl>(api),
                                                               std::make_shared<SaleLocalDataSourceImpl>(f.store));
        CurrentOrderController order{CreateTicket(repository), UpdateTicket(repository),
                                     DeleteTicketItem(f.ticketsRepository), CancelTicket(repository)};
        fill(order, {orderLine(f.seedArticle(1))});
        runTask(order.saveNewTicket(kRestaurant, kEmployee));
        QCOMPARE(order.state().saveStatus, SendFormStatus::failure);
        QCOMPARE(order.state().message, kConnectionErrorText);
        // A cancellation is ignored while a save runs and its status then stays at invalid.
        // Getting failure here shows that the failed save has ended and that the request was
        // tried.
        runTask(order.cancelTicket());
        QCOMPARE(order.state().cancelStatus, SendFormStatus::failure);
    }
};

QTEST_MAIN(TestTicketSaves)
#include "test_ticket_saves.moc"
