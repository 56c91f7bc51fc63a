/*
 * Exercises charging and closing a sale from the repository down to a simulated back office and a
 * local store. A test builds a SaleCloseRequest, may set a fault on a simulated route, and drives
 * the returned coroutine to its end with runTask. It then looks at the requests the simulator
 * recorded, the ticket as the back office holds it, and the payments and unclosed sales kept in
 * the store. Building a request clears the recorded requests, so later counts start from there,
 * while a fault stays in force until clearFaults. Restart tests throw away the repository, and
 * some the store object too, so what the next one knows has to come from what was kept.
 */
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "features/cash_desk/payment/data/payment_local_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_remote_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_repository_impl.h"
#include "model/records/typed_records.h"
#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/temp_home.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// The terminal id the tests close with and the back office accepts. Tests that need a refused
// terminal use 999 instead.
constexpr qint64 kTpv = 3;
// The request paths in the tests spell this id out, as in "/tickets/2/close" and
// "/tickets/items/2", so a change here has to be made there too.
constexpr qint64 kGomez = 2; // open in the seed, two lines

// Builds a row already marked as paid but leaves its ticketId alone. Tests rely on that: after
// closing an open ticket the kept rows must carry the ticket's id, which then can only have come
// from the repository.
Payment paidRow(qint64 id, double amount, const QString& method, double cash = 0)
{
    Payment row;
    row.id = id;
    row.amount = amount;
    row.paymentMethod = method;
    row.cashReceived = cash;
    row.isPaid = true;
    return row;
}

// One simulated back office, one store and one repository joined to both. A test that needs a
// clean start makes its own Bed.
struct Bed {
    SaleFixture f;
    // Members are initialised in the order they are declared, and this initialiser reads f.sim and
    // f.store, so f has to stay above it.
    std::shared_ptr<PaymentRepositoryImpl> repository = std::make_shared<PaymentRepositoryImpl>(
        std::make_shared<PaymentRemoteDataSourceImpl>(f.sim.api()), std::make_shared<PaymentLocalDataSourceImpl>(f.store));

    // Reads the kept payments straight from the store and not through the repository, so a test
    // sees what was really written. A missing entry and one that does not decode both come back as
    // an empty list.
    QList<Payment> kept()
    {
        const BoxValue value = runTask(f.store->loadLocal(StoreKeys::billPayments));
        if (value.isNull())
            return {};
        return storedEntities<PaymentModel>(value).value_or(QList<Payment>{});
    }

    // The open ticket, its saved lines read-only, plus one new line.
    SaleCloseRequest closeOfGomez(QList<Payment> payments)
    {
        // The ticket is looked up by its customer-facing name, and its id decides which ticket is
        // closed; the tests then compare against kGomez.
        const Ticket open = f.openTicket(QStringLiteral("Sr. Gómez"));
        SaleCloseRequest request;
        request.ticketId = open.id;
        request.employeeId = SaleFixture::kEmployee;
        request.restaurantId = SaleFixture::kRestaurant;
        request.tpvId = kTpv;
        request.order = billOf(open);
        // The new line goes into both lists: order.items is the whole bill, while lines holds what
        // the ticket does not have yet. With the saved lines also in lines, the close would post
        // them a second time.
        const OrderItem added = orderLine(f.seedArticle(1));
        request.order.items.append(added);
        request.lines = {added};
        request.payments = std::move(payments);
        // Done last, so that nothing sent while the request was being built counts in a test's
        // checks.
        f.sim.simulator().clearRequests();
        return request;
    }

    // Builds a sale that has no ticket yet. Its ticketId is left unset, which close() below reads
    // as zero and so takes the creating path.
    SaleCloseRequest newSale(QList<Payment> payments)
    {
        SaleCloseRequest request;
        request.employeeId = SaleFixture::kEmployee;
        request.restaurantId = SaleFixture::kRestaurant;
        request.tpvId = kTpv;
        request.order.deliveryMethod = QStringLiteral("Comer aquí");
        request.order.comment = QStringLiteral("Sin cebolla");
        // One line of quantity 2 without options and one with options, so that a single creation
        // shows both forms an item can take in the request body.
        request.order.items = {orderLine(f.seedArticle(1)).withQuantity(2), orderLineWithOptions(f.seedArticle(7))};
        // Nothing is saved yet, so the whole bill is also the list of lines to send.
        request.lines = request.order.items;
        request.payments = std::move(payments);
        f.sim.simulator().clearRequests();
        return request;
    }

    // Picks the repository call from the ticket id, zero meaning a sale without a ticket, so a
    // test can run the same steps for both kinds. It hands the repository's task on without
    // running it; the callers keep the request in a local variable until runTask has finished.
    QCoro::Task<Result<Receipt>> close(const SaleCloseRequest& request)
    {
        return request.ticketId == 0 ? repository->createAndCloseTicket(request) : repository->closeTicket(request);
    }
};

// A body that is not a JSON object gives an empty object, so a malformed request shows up as a
// failed comparison in the test.
QJsonObject bodyOf(const SimRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name, which then runs once per row. The tests build their own fixture or store,
// so none depends on what another left behind.
class TestPaymentData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closingAnOpenTicketPostsItsNewLinesClosesItAndKeepsThePayments()
    {
        Bed b;
        // Counted before the close, since the close itself adds a line to the ticket. The later
        // checks expect this number plus one.
        const int linesBefore = int(b.f.backOfficeTicket(kGomez).value(QStringLiteral("items")).toArray().size());
        // A bill split in two: 200 in cash with 250 handed over, and 85.5 by card. Only the first
        // row has a cash amount, which the test later looks for in the store and not in the
        // request.
        const QList<Payment> rows{paidRow(1, 200, QStringLiteral("Efectivo"), 250), paidRow(2, 85.5, QStringLiteral("Tarjeta"))};
        // The request is a temporary, which lives until the end of this full expression, and
        // runTask finishes the coroutine within it. Splitting the task from its run over two
        // statements would end the request's life first.
        const Result<Receipt> closed = runTask(b.repository->closeTicket(b.closeOfGomez(rows)));
        // The message argument may be evaluated even when the check passes, so failure() is read
        // only once the result is known to be one.
        QVERIFY2(closed.isValue(), qPrintable(closed.isFailure() ? closed.failure().message() : QString()));

        const QList<SimRequest> added = b.f.requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets/items/2"));
        QCOMPARE(added.size(), 1);
        const QJsonArray items = bodyOf(added.first()).value(QStringLiteral("items")).toArray();
        // The request held the saved lines as well as the new one, yet a single item is posted:
        // the repository sends lines, not order.items.
        QCOMPARE(items.size(), 1);
        QVERIFY(!items.first().toObject().contains(QStringLiteral("modifiers")));
        const QList<SimRequest> close = b.f.requestsTo(QStringLiteral("PUT"), QStringLiteral("/tickets/2/close"));
        QCOMPARE(close.size(), 1);
        // The whole body is compared, so an extra key fails too. The 250 handed over is therefore
        // shown not to travel: a payment goes out as its amount and method alone.
        QCOMPARE(bodyOf(close.first()),
                 QJsonObject({{"employeeId", SaleFixture::kEmployee},
                              {"tpvId", kTpv},
                              {"payments", QJsonArray{QJsonObject{{"amount", 200}, {"paymentMethod", "Efectivo"}},
                                                      QJsonObject{{"amount", 85.5}, {"paymentMethod", "Tarjeta"}}}}}));
        // No customer: no customer request.
        QVERIFY(b.f.requestsTo(QStringLiteral("PUT"), QStringLiteral("/tickets/2")).isEmpty());

        const QJsonObject stored = b.f.backOfficeTicket(kGomez);
        QCOMPARE(stored.value(QStringLiteral("status")).toString(), QStringLiteral("CLOSED"));
        QCOMPARE(stored.value(QStringLiteral("tpvId")).toInteger(), kTpv);
        // Checks the back office's own copy, so a line posted twice or lost would show here even
        // if the receipt looked right.
        QCOMPARE(stored.value(QStringLiteral("items")).toArray().size(), linesBefore + 1);
        QCOMPARE(closed.value().id, kGomez);
        QCOMPARE(closed.value().tpvId, std::optional<qint64>(kTpv));
        QCOMPARE(closed.value().payments.size(), 2);
        // The receipt carries the saved lines along with the added one, though the close posted
        // just the latter.
        QCOMPARE(closed.value().items.size(), linesBefore + 1);
        // The result must outlive the loop: value() refers into it.
        const auto openTickets = runTask(b.f.ticketsRepository->refreshOpenTickets(SaleFixture::kRestaurant));
        QVERIFY(!openTickets.isFailure());
        for (const Ticket& open : openTickets.value())
            QVERIFY(open.id != kGomez);

        // The rows went in without a ticket id and come out with that of the ticket closed, in the
        // order they were given.
        const QList<Payment> kept = b.kept();
        QCOMPARE(kept.size(), 2);
        for (const Payment& payment : kept) {
            QCOMPARE(payment.ticketId, kGomez);
            QVERIFY(payment.isPaid);
            QVERIFY(!payment.isAmountEdited);
        }
        QCOMPARE(kept.at(0).cashReceived, 250.0);
    }

    void aCustomerIsSetBeforeTheClose_data()
    {
        QTest::addColumn<std::optional<qint64>>("customer");
        QTest::addColumn<bool>("sent");
        QTest::newRow("none") << std::optional<qint64>() << false;
        // An id of 0 means no customer, just like an empty optional, and must not be sent as a
        // real one.
        QTest::newRow("id 0") << std::optional<qint64>(0) << false;
        QTest::newRow("customer 2") << std::optional<qint64>(2) << true;
    }

    void aCustomerIsSetBeforeTheClose()
    {
        QFETCH(std::optional<qint64>, customer);
        QFETCH(bool, sent);
        Bed b;
        SaleCloseRequest request = b.closeOfGomez({paidRow(1, 10, QStringLiteral("Efectivo"))});
        request.customerId = customer;
        QVERIFY(runTask(b.repository->closeTicket(request)).isValue());
        // This path is matched apart from "/tickets/2/close", which the same run also sends by
        // PUT. The count is thus of customer requests alone.
        const QList<SimRequest> set = b.f.requestsTo(QStringLiteral("PUT"), QStringLiteral("/tickets/2"));
        QCOMPARE(set.size(), sent ? 1 : 0);
        if (sent) {
            // The update names the customer and nothing else, so it cannot overwrite other fields
            // of the ticket.
            QCOMPARE(bodyOf(set.first()), QJsonObject({{"customerId", 2}}));
            QCOMPARE(b.f.backOfficeTicket(kGomez).value(QStringLiteral("customer")).toObject().value(QStringLiteral("id")).toInteger(), 2);
        }
    }

    void aNewSaleIsCreatedClosedAndItsPaymentsFollowThoseKept()
    {
        Bed b;
        // Puts one payment in the store first. Without it the test could not tell adding to the
        // kept payments from replacing them.
        QVERIFY(runTask(b.repository->closeTicket(b.closeOfGomez({paidRow(1, 10, QStringLiteral("Efectivo"))}))).isValue());
        // Read after the first close, so that the increase of one checked below belongs to the new
        // sale alone.
        const int closedBefore = b.f.closedTickets();
        const Result<Receipt> closed =
            runTask(b.repository->createAndCloseTicket(b.newSale({paidRow(1, 300, QStringLiteral("Tarjeta"))})));
        QVERIFY2(closed.isValue(), qPrintable(closed.isFailure() ? closed.failure().message() : QString()));

        // Created open with its lines, then closed by its id.
        const QList<SimRequest> created = b.f.requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets"));
        QCOMPARE(created.size(), 1);
        const QJsonObject body = bodyOf(created.first());
        // The sale was paid with "Tarjeta", yet the creation says "Efectivo": the method sent here
        // is not taken from the payments. The real one goes out with the close, as the body
        // compared further down shows.
        QCOMPARE(body.value(QStringLiteral("paymentMethod")).toString(), QStringLiteral("Efectivo"));
        QCOMPARE(body.value(QStringLiteral("orderType")).toString(), QStringLiteral("Comer aquí"));
        // Named as the sale screen names a ticket: never a nameless ticket.
        QVERIFY(body.value(QStringLiteral("name")).toString().startsWith(QStringLiteral("Ticket - ")));
        // Customer, payments and terminal stay out of the creation. The ticket starts as a plain
        // open one, and the close that follows brings the payments and the terminal.
        QVERIFY(!body.contains(QStringLiteral("customerId")));
        QVERIFY(!body.contains(QStringLiteral("payments")));
        QVERIFY(!body.contains(QStringLiteral("tpvId")));
        const QJsonArray items = body.value(QStringLiteral("items")).toArray();
        QCOMPARE(items.size(), 2);
        // The open ticket's form: "modifiers" only when options were chosen.
        QVERIFY(!items.at(0).toObject().contains(QStringLiteral("modifiers")));
        QVERIFY(!items.at(0).toObject().contains(QStringLiteral("comments")));
        QVERIFY(!items.at(1).toObject().value(QStringLiteral("modifiers")).toArray().isEmpty());
        // The path is built from the id on the receipt, which ties the close to the ticket that
        // was just created.
        const QList<SimRequest> close =
            b.f.requestsTo(QStringLiteral("PUT"), QStringLiteral("/tickets/%1/close").arg(closed.value().id));
        QCOMPARE(close.size(), 1);
        QCOMPARE(bodyOf(close.first()),
                 QJsonObject({{"employeeId", SaleFixture::kEmployee},
                              {"tpvId", kTpv},
                              {"payments", QJsonArray{QJsonObject{{"amount", 300}, {"paymentMethod", "Tarjeta"}}}}}));
        // Creation and close are two separate requests; the route that would do both at once is
        // not used.
        QVERIFY(b.f.requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets/close")).isEmpty());

        QCOMPARE(b.f.closedTickets(), closedBefore + 1);
        const QJsonObject stored = b.f.backOfficeTicket(closed.value().id);
        QCOMPARE(stored.value(QStringLiteral("status")).toString(), QStringLiteral("CLOSED"));
        QCOMPARE(stored.value(QStringLiteral("items")).toArray().size(), 2);
        // The order's comment has made the whole trip: sent with the creation, it comes back on
        // the receipt.
        QCOMPARE(closed.value().comments, QStringLiteral("Sin cebolla"));

        const QList<Payment> kept = b.kept();
        // One row from the earlier close and one from this sale, the older first.
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.at(0).ticketId, kGomez);
        // A new sale's kept rows keep the ticket id they had.
        QCOMPARE(kept.at(1).ticketId, 0);
        QCOMPARE(kept.at(1).paymentMethod, QStringLiteral("Tarjeta"));
    }

    void refusalsBecomeFailuresAndKeepNothing_data()
    {
        QTest::addColumn<bool>("newSale");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("message");
        // Both texts are present on purpose. Where "Sin permiso" is expected, the "error" entry
        // wins over "message"; a refused close shows neither and uses its own fixed text.
        const QJsonObject text{{"error", "Sin permiso"}, {"message", "Otro texto"}};
        QTest::newRow("lines refused") << false << "POST" << "/tickets/items/{id}" << 400 << text << "Sin permiso";
        QTest::newRow("customer refused") << false << "PUT" << "/tickets/{id}" << 404 << text << "Sin permiso";
        QTest::newRow("close refused") << false << "PUT" << "/tickets/{id}/close" << 400 << text
                                       << "Error al cerrar la cuenta";
        // A 201 is in the success range, but the close does not accept it: any reading of "2xx
        // means closed" would make this row fail.
        QTest::newRow("close answered 201") << false << "PUT" << "/tickets/{id}/close" << 201 << QJsonObject()
                                            << "Error al cerrar la cuenta";
        QTest::newRow("create refused") << true << "POST" << "/tickets" << 500 << text << "Sin permiso";
        // Here the creation has already succeeded, so the failure comes from the second step and
        // the ticket exists, open, on the back office.
        QTest::newRow("new sale's close refused") << true << "PUT" << "/tickets/{id}/close" << 400 << text
                                                  << "Error al cerrar la cuenta";
    }

    void refusalsBecomeFailuresAndKeepNothing()
    {
        QFETCH(bool, newSale);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, message);
        Bed b;
        // The path is a pattern, so the fault applies whichever id the request carries. That
        // matters for a new sale, whose id is not known until it is created.
        b.f.sim.simulator().setFault(method, path, SimFault::answer(status, body));
        const QList<Payment> rows{paidRow(1, 50, QStringLiteral("Efectivo"))};
        SaleCloseRequest request = newSale ? b.newSale(rows) : b.closeOfGomez(rows);
        // Set for every row because the customer request is sent only when there is a customer.
        // Without it the "customer refused" row would meet no fault and the sale would close.
        request.customerId = 2;
        const Result<Receipt> closed = runTask(newSale ? b.repository->createAndCloseTicket(request)
                                                       : b.repository->closeTicket(request));
        QVERIFY(closed.isFailure());
        QCOMPARE(closed.failure().message(), message);
        // Payments are kept once the close has succeeded, not while it is being tried, so a
        // refusal at any of these steps leaves the store without them.
        QVERIFY(b.kept().isEmpty());
    }

    void noConnectionEndsInAFailure()
    {
        Bed b;
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"), SimFault::noAnswer());
        const Result<Receipt> closed =
            runTask(b.repository->closeTicket(b.closeOfGomez({paidRow(1, 50, QStringLiteral("Efectivo"))})));
        QVERIFY(closed.isFailure());
        // The wording is left open here; what matters is that there is some text to show.
        QVERIFY(!closed.failure().message().isEmpty());
    }

    void aRetriedCloseDoesNotPostTheLinesTwice()
    {
        Bed b;
        const int linesBefore = int(b.f.backOfficeTicket(kGomez).value(QStringLiteral("items")).toArray().size());
        // The same unchanged request is used for both tries and still lists the new line as
        // unsent. Knowing that it was already posted is up to the repository.
        const SaleCloseRequest request = b.closeOfGomez({paidRow(1, 50, QStringLiteral("Efectivo"))});
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(500, {{"error", "caído"}}));
        // The line is posted and accepted in this first try; the failure comes one step later, at
        // the close.
        QVERIFY(runTask(b.repository->closeTicket(request)).isFailure());
        b.f.sim.simulator().clearFaults();
        QVERIFY(runTask(b.repository->closeTicket(request)).isValue());

        const QList<SimRequest> added = b.f.requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets/items/2"));
        QCOMPARE(added.size(), 2);
        // The second try calls the route again but with an empty list. The repository remembers
        // what reached the ticket, so the line count grows by one and not by two.
        QCOMPARE(bodyOf(added.at(1)).value(QStringLiteral("items")).toArray().size(), 0);
        QCOMPARE(b.f.backOfficeTicket(kGomez).value(QStringLiteral("items")).toArray().size(), linesBefore + 1);
        QCOMPARE(b.kept().size(), 1);
    }

    void aSaleClosedButNotReadBackCountsAsClosed_data()
    {
        QTest::addColumn<bool>("newSale");
        QTest::newRow("open ticket") << false;
        QTest::newRow("new sale") << true;
    }

    void aSaleClosedButNotReadBackCountsAsClosed()
    {
        QFETCH(bool, newSale);
        Bed b;
        const int closedBefore = b.f.closedTickets();
        // Makes reading the ticket fail while the close itself goes through, so the repository
        // knows the sale is closed but cannot fetch the result.
        b.f.sim.simulator().setFault(QStringLiteral("GET"), QStringLiteral("/tickets/{id}"),
                                     SimFault::answer(500, {{"message", "No disponible"}}));
        const QList<Payment> rows{paidRow(1, 70, QStringLiteral("Efectivo"), 100)};
        const SaleCloseRequest request = newSale ? b.newSale(rows) : b.closeOfGomez(rows);
        const Result<Receipt> closed =
            runTask(newSale ? b.repository->createAndCloseTicket(request) : b.repository->closeTicket(request));
        // The money has been taken at this point. Reporting a failure would invite a second
        // charge, so a close that was answered counts even when the read after it fails.
        QVERIFY(closed.isValue());
        QVERIFY(closed.value().id > 0);
        if (!newSale)
            QCOMPARE(closed.value().id, kGomez);
        // With the ticket unreadable, the receipt still has the payment of 70 from the request and
        // a closing time, which is enough to show the sale as closed.
        QCOMPARE(closed.value().payments.size(), 1);
        QCOMPARE(closed.value().payments.first().amount, 70.0);
        QVERIFY(closed.value().closedAt.has_value());
        QCOMPARE(b.f.closedTickets(), closedBefore + 1);
        QCOMPARE(b.kept().size(), 1);
    }

    void aCloseWhoseAnswerIsLostIsFoundClosedAndNotSentAgain_data()
    {
        QTest::addColumn<bool>("newSale");
        QTest::newRow("open ticket") << false;
        QTest::newRow("new sale") << true;
    }

    void aCloseWhoseAnswerIsLostIsFoundClosedAndNotSentAgain()
    {
        QFETCH(bool, newSale);
        Bed b;
        const int closedBefore = b.f.closedTickets();
        // A dropped request is carried out by the back office and only its answer is lost. The
        // checks below show it: one close request, one more closed ticket.
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"), SimFault::dropped());
        const QList<Payment> rows{paidRow(1, 70, QStringLiteral("Efectivo"), 100)};
        SaleCloseRequest request = newSale ? b.newSale(rows) : b.closeOfGomez(rows);
        request.saleKey = QStringLiteral("sale-1");
        const Result<Receipt> closed = runTask(b.close(request));
        QVERIFY2(closed.isValue(), qPrintable(closed.isFailure() ? closed.failure().message() : QString()));
        QVERIFY(closed.value().folio > 0);
        // After the lost answer the repository reads the ticket, finds it closed and stops there.
        // A second close request would make this 2.
        QCOMPARE(b.f.closeRequests(), 1);
        QCOMPARE(b.f.closedTickets(), closedBefore + 1);
        QCOMPARE(b.f.backOfficeTicket(closed.value().id).value(QStringLiteral("status")).toString(), QStringLiteral("CLOSED"));
        QCOMPARE(b.kept().size(), 1);
    }

    void anUnsureCloseIsCheckedBeforeItIsSentAgain_data()
    {
        QTest::addColumn<bool>("newSale");
        QTest::newRow("open ticket") << false;
        QTest::newRow("new sale") << true;
    }

    // The answer is lost and the back office cannot be asked: nothing is
    // sent again until it says whether the close happened.
    void anUnsureCloseIsCheckedBeforeItIsSentAgain()
    {
        QFETCH(bool, newSale);
        Bed b;
        const int closedBefore = b.f.closedTickets();
        const QList<Payment> rows{paidRow(1, 70, QStringLiteral("Tarjeta"))};
        SaleCloseRequest request = newSale ? b.newSale(rows) : b.closeOfGomez(rows);
        request.saleKey = QStringLiteral("sale-1");
        // Together these two faults leave the repository blind: the close takes effect unanswered,
        // and the read that could confirm it gets a 503.
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"), SimFault::dropped());
        b.f.sim.simulator().setFault(QStringLiteral("GET"), QStringLiteral("/tickets/{id}"),
                                     SimFault::answer(503, {{"message", "No disponible"}}));
        const Result<Receipt> unsure = runTask(b.close(request));
        QVERIFY(unsure.isFailure());
        QCOMPARE(unsure.failure().message(), PaymentRepository::kCloseUnknown);
        // Payments are not kept while the outcome is unknown; they are written in the call that
        // finds the ticket closed.
        QVERIFY(b.kept().isEmpty());
        // Still unreachable: asked again, nothing sent.
        QVERIFY(runTask(b.close(request)).isFailure());
        QCOMPARE(b.f.closeRequests(), 1);

        b.f.sim.simulator().clearFaults();
        // The third call with the same request. The ticket can be read again and is found closed,
        // so the count of close requests stays at 1.
        const Result<Receipt> closed = runTask(b.close(request));
        QVERIFY2(closed.isValue(), qPrintable(closed.isFailure() ? closed.failure().message() : QString()));
        QCOMPARE(b.f.closeRequests(), 1);
        // Over three calls a new sale is created once. Later calls go on with the ticket of the
        // first one and do not start over.
        QCOMPARE(b.f.requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets")).size(), newSale ? 1 : 0);
        QCOMPARE(b.f.closedTickets(), closedBefore + 1);
        QCOMPARE(b.kept().size(), 1);
    }

    void aLostCloseThatDidNotHappenIsOfferedAgain()
    {
        Bed b;
        SaleCloseRequest request = b.closeOfGomez({paidRow(1, 70, QStringLiteral("Efectivo"))});
        // The back office refuses this terminal, and that answer is lost.
        request.tpvId = 999;
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"), SimFault::dropped());
        const Result<Receipt> lost = runTask(b.repository->closeTicket(request));
        QVERIFY(lost.isFailure());
        // The close goes unanswered as in the test above, but here the ticket can be read and is
        // still open. The repository therefore knows the close did not happen, and says so with
        // kCloseNotSent and not kCloseUnknown.
        QCOMPARE(lost.failure().message(), PaymentRepository::kCloseNotSent);
        QCOMPARE(b.f.backOfficeTicket(kGomez).value(QStringLiteral("status")).toString(), QStringLiteral("OPEN"));

        b.f.sim.simulator().clearFaults();
        // The retry uses the terminal in the request it is given, so correcting it here is enough
        // for the close to be accepted.
        request.tpvId = kTpv;
        QVERIFY(runTask(b.repository->closeTicket(request)).isValue());
        // One request whose answer was lost and one that closed the ticket. A second close is
        // right only because the ticket was seen open in between.
        QCOMPARE(b.f.closeRequests(), 2);
        QCOMPARE(b.f.backOfficeTicket(kGomez).value(QStringLiteral("status")).toString(), QStringLiteral("CLOSED"));
        QCOMPARE(b.kept().size(), 1);
    }

    // A close refused because the ticket is closed already counts as this
    // sale's close.
    void aRefusalForATicketAlreadyClosedCountsAsClosed()
    {
        Bed b;
        const SaleCloseRequest request = b.closeOfGomez({paidRow(1, 70, QStringLiteral("Efectivo"))});
        QVERIFY(runTask(b.repository->closeTicket(request)).isValue());
        const Result<Receipt> again = runTask(b.repository->closeTicket(request));
        QVERIFY(again.isValue());
        QCOMPARE(again.value().id, kGomez);
        // Its lines were refused already: the close itself was not sent.
        QCOMPARE(b.f.closeRequests(), 1);
        // The second call reported success without adding its payment to the ticket, so the sale
        // is not charged twice.
        QCOMPARE(b.f.backOfficeTicket(kGomez).value(QStringLiteral("payments")).toArray().size(), 1);
    }

    // A sale the back office did not close is kept on this terminal with
    // how far it got, and its payments wait until it closes.
    void aSaleNotClosedIsKeptUnclosed_data()
    {
        QTest::addColumn<bool>("newSale");
        QTest::newRow("saved ticket") << false;
        QTest::newRow("new sale") << true;
    }

    void aSaleNotClosedIsKeptUnclosed()
    {
        QFETCH(bool, newSale);
        Bed b;
        // Only the close is refused, so the steps before it succeed: the lines are posted, and a
        // new sale gets its ticket.
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(400, {{"error", "no"}}));
        const QList<Payment> rows{paidRow(1, 70, QStringLiteral("Efectivo"), 100),
                                  paidRow(2, 30, QStringLiteral("Tarjeta"))};
        SaleCloseRequest request = newSale ? b.newSale(rows) : b.closeOfGomez(rows);
        request.saleKey = QStringLiteral("sale-1");
        // The figures fit together: 70 in cash plus 30 by card make the total of 100, and 100
        // handed over for the 70 gives a change of 30.
        request.total = 100;
        request.change = 30;
        QVERIFY(runTask(b.close(request)).isFailure());
        // Called right after the failed close, as its follow-up, with the same sale key. The
        // single entry checked below shows that the two calls do not make two sales of it.
        QVERIFY(runTask(b.repository->keepUnclosedSale(request)).isValue());

        const Result<QList<UnclosedSale>> unclosed = runTask(b.repository->unclosedSales());
        QVERIFY(unclosed.isValue());
        QCOMPARE(unclosed.value().size(), 1);
        const UnclosedSale sale = unclosed.value().first();
        QCOMPARE(sale.key, QStringLiteral("sale-1"));
        QVERIFY(sale.ticketId > 0);
        if (!newSale)
            QCOMPARE(sale.ticketId, kGomez);
        // Records whether the ticket came from this sale or was there before. Dropping the sale
        // later cancels the one and leaves the other open.
        QCOMPARE(sale.ticketCreated, newSale);
        // The lines went out before the close was refused, so a retry has none left to send.
        QVERIFY(sale.pendingLines.isEmpty());
        // Every line reached the ticket: the kitchen has it, as of a saved ticket.
        QList<OrderItem> onTicket = request.order.items;
        for (OrderItem& line : onTicket)
            line.isReadOnly = true;
        QCOMPARE(sale.items, onTicket);
        QCOMPARE(sale.payments.size(), 2);
        // The cash handed over is kept with the unclosed sale because the back office is not sent
        // it; otherwise it would be lost with the request.
        QCOMPARE(sale.payments.at(0).cashReceived, 100.0);
        QCOMPARE(sale.change, 30.0);
        QCOMPARE(sale.lastError, QStringLiteral("Error al cerrar la cuenta"));
        // The sale's payments wait inside the unclosed sale and must not count among the kept
        // payments before the close.
        QVERIFY(b.kept().isEmpty());
        // The ticket waits on the back office, named.
        const QJsonObject ticket = b.f.backOfficeTicket(sale.ticketId);
        QCOMPARE(ticket.value(QStringLiteral("status")).toString(), QStringLiteral("OPEN"));
        QVERIFY(!ticket.value(QStringLiteral("name")).toString().isEmpty());
    }

    // Retried after a restart, a kept sale closes once and leaves nothing
    // behind: not on the back office, not in the list.
    void aKeptSaleClosesOnceAfterARestart_data()
    {
        QTest::addColumn<bool>("newSale");
        QTest::addColumn<bool>("lost");
        QTest::newRow("saved ticket, refused") << false << false;
        QTest::newRow("new sale, refused") << true << false;
        QTest::newRow("saved ticket, answer lost") << false << true;
        QTest::newRow("new sale, answer lost") << true << true;
    }

    void aKeptSaleClosesOnceAfterARestart()
    {
        QFETCH(bool, newSale);
        QFETCH(bool, lost);
        // A single back office lasts through the whole test while stores and repositories come and
        // go around it. The home directory lasts too, and is what carries the sale over the
        // restart.
        SaleFixture f;
        TempHome home;
        const int closedBefore = f.closedTickets();
        // Makes a repository with no memory of earlier calls, so anything it knows about a sale
        // was read from the store it is given.
        auto repositoryOver = [&f](std::shared_ptr<LocalStore> store) {
            return std::make_shared<PaymentRepositoryImpl>(std::make_shared<PaymentRemoteDataSourceImpl>(f.sim.api()),
                                                           std::make_shared<PaymentLocalDataSourceImpl>(store));
        };
        Bed shape; // builds the requests of the same seed; its store is not used
        SaleCloseRequest request = newSale ? shape.newSale({paidRow(1, 120, QStringLiteral("Tarjeta"))})
                                           : shape.closeOfGomez({paidRow(1, 120, QStringLiteral("Tarjeta"))});
        request.saleKey = QStringLiteral("sale-1");
        {
            // The store and the repository live only in this block. Leaving it destroys both,
            // which stands for the terminal being shut down.
            auto store = std::make_shared<LocalStore>(home.path());
            auto repository = repositoryOver(store);
            // Lost: the close is refused by the back office (an unknown
            // terminal) and its answer never arrives, nor does the check.
            if (lost) {
                // Terminal 999 is refused, so the lost close did not take effect. With the ticket
                // also unreadable, the sale is kept without knowing that.
                request.tpvId = 999;
                f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                           SimFault::dropped());
                f.sim.simulator().setFault(QStringLiteral("GET"), QStringLiteral("/tickets/{id}"),
                                           SimFault::answer(503, {{"message", "No disponible"}}));
            } else {
                f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                           SimFault::answer(400, {{"error", "no"}}));
            }
            QVERIFY(runTask(repository->closeTicket(request)).isFailure());
            QVERIFY(runTask(repository->keepUnclosedSale(request)).isValue());
            f.sim.simulator().clearFaults();
        }
        if (lost) {
            // The terminal the sale kept was refused; the back office now
            // knows it (as after a fix on its side).
            auto store = std::make_shared<LocalStore>(home.path());
            UnclosedSale sale = runTask(PaymentLocalDataSourceImpl(store).unclosedSales()).first();
            // The doubt about the close is written to disk. If it were not, the next start could
            // send the close again without looking first.
            QVERIFY(sale.closeUnknown);
            // Edits the stored sale through the local data source, since a retry by key works from
            // the stored copy and not from a request. Saving under the same key replaces the
            // entry; the count of one below confirms it.
            sale.tpvId = kTpv;
            runTask(PaymentLocalDataSourceImpl(store).keepUnclosedSale(sale));
        }

        auto store = std::make_shared<LocalStore>(home.path());
        auto repository = repositoryOver(store);
        const QList<UnclosedSale> kept = runTask(repository->unclosedSales()).value();
        QCOMPARE(kept.size(), 1);
        // From here on the counts cover the retry alone, without the close sent before the
        // restart.
        f.sim.simulator().clearRequests();
        const Result<PaymentRepository::Settled> settled = runTask(repository->retryUnclosedSale(kept.first().key));
        QVERIFY2(settled.isValue(), qPrintable(settled.isFailure() ? settled.failure().message() : QString()));
        QCOMPARE(settled.value().how, PaymentRepository::Settled::How::closedHere);
        const Receipt closed = settled.value().closed;
        QCOMPARE(closed.id, kept.first().ticketId);
        // One close is sent in all four rows. After a refusal it is simply sent again; after a
        // lost answer the ticket was left open, so sending it is still right.
        QCOMPARE(f.closeRequests(), 1);
        // A creation is never repeated.
        QVERIFY(f.requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets")).isEmpty());
        QCOMPARE(f.closedTickets(), closedBefore + 1);
        const QJsonObject ticket = f.backOfficeTicket(closed.id);
        QCOMPARE(ticket.value(QStringLiteral("status")).toString(), QStringLiteral("CLOSED"));
        QCOMPARE(ticket.value(QStringLiteral("payments")).toArray().size(), 1);
        QVERIFY(runTask(repository->unclosedSales()).value().isEmpty());
        // Read from this store by hand because the helper in Bed would look in the store of shape,
        // which took no part.
        const BoxValue payments = runTask(store->loadLocal(StoreKeys::billPayments));
        QCOMPARE(storedEntities<PaymentModel>(payments).value_or(QList<Payment>{}).size(), 1);
        // Once closed, nothing is left to retry.
        QVERIFY(runTask(repository->retryUnclosedSale(kept.first().key)).isFailure());
        QCOMPARE(f.closeRequests(), 1);
    }

    // A creation whose answer was lost is looked for among the open
    // tickets before anything is created again: one ticket, closed once,
    // and never a look-alike saved a moment before (same default name,
    // employee and number of lines), at once or after a restart.
    void aLostCreationIsFoundBeforeCreatingAgain_data()
    {
        QTest::addColumn<bool>("foundAtOnce");
        QTest::newRow("found at once") << true;
        QTest::newRow("found by a retry after a restart") << false;
    }

    void aLostCreationIsFoundBeforeCreatingAgain()
    {
        QFETCH(bool, foundAtOnce);
        Bed b;
        const int closedBefore = b.f.closedTickets();
        SaleCloseRequest request = b.newSale({paidRow(1, 80, QStringLiteral("Efectivo"))});
        request.saleKey = QStringLiteral("sale-1");
        // The name is fixed so that the other ticket can share it exactly. Nothing but the id then
        // separates the two reliably.
        request.order.name = QStringLiteral("Ticket - 11:31 AM");
        // Saved seconds before on another till: the same name, employee
        // and number of lines.
        const QJsonObject lookAlike{{"employeeId", SaleFixture::kEmployee},
                                    {"restaurantId", SaleFixture::kRestaurant},
                                    {"name", "Ticket - 11:31 AM"},
                                    {"paymentMethod", "Efectivo"},
                                    {"comments", ""},
                                    {"deliveryMethod", "Comer aquí"},
                                    {"orderType", "Comer aquí"},
                                    {"items", QJsonArray{QJsonObject{{"articleId", 1}, {"quantity", 1}, {"price", 40}, {"saleFor", "UNIT"}},
                                                         QJsonObject{{"articleId", 2}, {"quantity", 1}, {"price", 40}, {"saleFor", "UNIT"}}}}};
        // Sent through the bare API, past the repository, which therefore knows nothing about this
        // ticket beyond what the list of open tickets tells it.
        const ApiResponse saved = runTask(b.f.sim.api()->post("/tickets", lookAlike));
        QVERIFY(saved.isSuccess());
        const qint64 lookAlikeId = saved.dataObject().value("id").toInteger();
        // Removes the creation just made from the record, so that the count of "/tickets" posts
        // below is of this sale's own.
        b.f.sim.simulator().clearRequests();

        // The ticket is created but its answer, and with it the new id, never arrives.
        b.f.sim.simulator().setFault(QStringLiteral("POST"), QStringLiteral("/tickets"), SimFault::dropped());
        if (!foundAtOnce) {
            // The list before the creation is read; the one after it is not.
            b.f.sim.simulator().setFault(QStringLiteral("GET"), QStringLiteral("/tickets/open"),
                                         SimFault::closed().after(1));
        }
        // The open tickets are listed before the creation and again after its answer is lost. The
        // sale's ticket is the matching one that was not in the first list, which rules out the
        // look-alike.
        const Result<Receipt> first = runTask(b.close(request));
        qint64 closedId = 0;
        if (foundAtOnce) {
            QVERIFY2(first.isValue(), qPrintable(first.isFailure() ? first.failure().message() : QString()));
            closedId = first.value().id;
        } else {
            QVERIFY(first.isFailure());
            // A creation in doubt is reported with the same text as a close in doubt.
            QCOMPARE(first.failure().message(), PaymentRepository::kCloseUnknown);
            // The test does not call keepUnclosedSale: the failed close has already put the sale
            // in the store.
            const UnclosedSale kept = runTask(b.repository->unclosedSales()).value().first();
            QVERIFY(kept.createUnknown);
            // No id is known yet. Zero together with createUnknown means that a ticket may exist
            // and has to be looked for.
            QCOMPARE(kept.ticketId, 0);
            // The ids seen before the creation are stored with the sale. Without them a later
            // start would find two matching tickets and could charge the wrong one.
            QVERIFY(kept.openBefore.contains(lookAlikeId));

            // The next start knows the sale from the store alone.
            b.f.sim.simulator().clearFaults();
            auto restarted = std::make_shared<PaymentRepositoryImpl>(
                std::make_shared<PaymentRemoteDataSourceImpl>(b.f.sim.api()),
                std::make_shared<PaymentLocalDataSourceImpl>(b.f.store));
            const Result<PaymentRepository::Settled> settled = runTask(restarted->retryUnclosedSale(kept.key));
            QVERIFY2(settled.isValue(), qPrintable(settled.isFailure() ? settled.failure().message() : QString()));
            QCOMPARE(settled.value().how, PaymentRepository::Settled::How::closedHere);
            closedId = settled.value().closed.id;
            QVERIFY(runTask(restarted->unclosedSales()).value().isEmpty());
        }
        QVERIFY(closedId != lookAlikeId);
        // Counts the first try and the retry together: the retry found the existing ticket and did
        // not create another.
        QCOMPARE(b.f.requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets")).size(), 1);
        QCOMPARE(b.f.closeRequests(), 1);
        QCOMPARE(b.f.closedTickets(), closedBefore + 1);
        const QJsonObject closed = b.f.backOfficeTicket(closedId);
        QCOMPARE(closed.value(QStringLiteral("status")).toString(), QStringLiteral("CLOSED"));
        QCOMPARE(closed.value(QStringLiteral("payments")).toArray().size(), 1);
        const QJsonObject other = b.f.backOfficeTicket(lookAlikeId);
        // The other till's ticket must be left as it was, neither closed nor given a payment.
        QCOMPARE(other.value(QStringLiteral("status")).toString(), QStringLiteral("OPEN"));
        QVERIFY(other.value(QStringLiteral("payments")).toArray().isEmpty());
    }

    // The open tickets listed before a creation whose outcome is unknown
    // are kept with the sale, and read back by the next start.
    void theListBeforeACreationIsKeptAcrossARestart()
    {
        TempHome home;
        UnclosedSale sale;
        sale.key = QStringLiteral("sale-1");
        sale.name = QStringLiteral("Ticket - 11:31 AM");
        sale.createUnknown = true;
        // Uneven ids in a known order, so that a list shortened, reordered or renumbered on its
        // way through the store would be noticed.
        sale.openBefore = {1, 2, 7};
        {
            // The first store is gone before the second one opens the same directory, so the
            // values below come from disk and not from shared memory.
            auto store = std::make_shared<LocalStore>(home.path());
            runTask(PaymentLocalDataSourceImpl(store).keepUnclosedSale(sale));
        }
        auto store = std::make_shared<LocalStore>(home.path());
        const QList<UnclosedSale> kept = runTask(PaymentLocalDataSourceImpl(store).unclosedSales());
        QCOMPARE(kept.size(), 1);
        QVERIFY(kept.first().createUnknown);
        QCOMPARE(kept.first().openBefore, (QList<qint64>{1, 2, 7}));
    }

    // Kept sales whose tickets were charged from the open tickets leave the
    // list when their tickets are read, with nothing sent; a sale whose own
    // close may have happened, or whose ticket is still open, stays.
    void salesChargedElsewhereLeaveTheListWhenRead()
    {
        Bed b;
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(400, {{"error", "no"}}));
        SaleCloseRequest charged = b.closeOfGomez({paidRow(1, 50, QStringLiteral("Efectivo"))});
        charged.saleKey = QStringLiteral("sale-1");
        // A failed close with a sale key already leaves the sale in the store, which is why both
        // sales are found further down without a call to keep them.
        QVERIFY(runTask(b.close(charged)).isFailure());
        SaleCloseRequest stillOpen = b.newSale({paidRow(1, 30, QStringLiteral("Efectivo"))});
        stillOpen.saleKey = QStringLiteral("sale-2");
        QVERIFY(runTask(b.close(stillOpen)).isFailure());
        b.f.sim.simulator().clearFaults();
        QCOMPARE(runTask(b.repository->unclosedSales()).value().size(), 2);
        // Charged from "Tickets abiertos".
        UnclosedSale elsewhere = runTask(b.repository->unclosedSales()).value().first();
        QCOMPARE(elsewhere.key, QStringLiteral("sale-1"));
        // Another terminal than the one the sale was made on, so the ticket is recorded as charged
        // there.
        elsewhere.tpvId = 2;
        runTask(PaymentRemoteDataSourceImpl(b.f.sim.api()).closeTicketRequest(elsewhere));
        // Cleared after the outside close, so the checks below see only what the repository sends
        // from now on.
        b.f.sim.simulator().clearRequests();

        QVERIFY(runTask(b.repository->forgetSalesChargedElsewhere()).isValue());
        const QList<UnclosedSale> left = runTask(b.repository->unclosedSales()).value();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().key, QStringLiteral("sale-2"));
        // Deciding which sales to forget takes reads alone. Any other method would mean that a
        // ticket was changed on the way.
        for (const SimRequest& request : b.f.sim.simulator().requests())
            QCOMPARE(request.method, QStringLiteral("GET"));
        // The page's own close is not made again either.
        const Result<Receipt> again = runTask(b.close(charged));
        QVERIFY(again.isFailure());
        QCOMPARE(again.failure().message(), PaymentRepository::kClosedElsewhere);
        // Zero because the earlier closes were cleared from the record: the repeated page close
        // sent none of its own.
        QCOMPARE(b.f.closeRequests(), 0);
    }

    // A kept sale whose ticket was charged somewhere else after its close
    // was refused is settled without a second close, whichever way the
    // cashier comes back to it; its payments count where it was charged.
    void aTicketChargedElsewhereIsNeverClosedAgain_data()
    {
        QTest::addColumn<bool>("newSale");
        QTest::addColumn<QString>("way");
        // Two kinds of sale by three ways of coming back to it, six rows in all, with names such
        // as "new sale, dropped".
        for (const bool newSale : {false, true}) {
            const char* sale = newSale ? "new sale" : "saved ticket";
            QTest::addRow("%s, retried", sale) << newSale << "retry";
            QTest::addRow("%s, dropped", sale) << newSale << "drop";
            QTest::addRow("%s, completed again on its page", sale) << newSale << "page";
        }
    }

    void aTicketChargedElsewhereIsNeverClosedAgain()
    {
        QFETCH(bool, newSale);
        QFETCH(QString, way);
        Bed b;
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(400, {{"error", "no"}}));
        const QList<Payment> rows{paidRow(1, 50, QStringLiteral("Efectivo"))};
        SaleCloseRequest request = newSale ? b.newSale(rows) : b.closeOfGomez(rows);
        request.saleKey = QStringLiteral("sale-1");
        QVERIFY(runTask(b.close(request)).isFailure());
        b.f.sim.simulator().clearFaults();
        UnclosedSale elsewhere = runTask(b.repository->unclosedSales()).value().first();
        elsewhere.tpvId = 2;
        runTask(PaymentRemoteDataSourceImpl(b.f.sim.api()).closeTicketRequest(elsewhere));
        // Taken as a starting point because two closes have been sent by now, the refused one and
        // the one made elsewhere. The way back under test must add none.
        const int closes = b.f.closeRequests();

        if (way == QStringLiteral("page")) {
            const Result<Receipt> again = runTask(b.close(request));
            QVERIFY(again.isFailure());
            QCOMPARE(again.failure().message(), PaymentRepository::kClosedElsewhere);
            // The cause tells callers this case apart from other failures without comparing texts.
            QCOMPARE(again.failure().cause(), Failure::Cause::ClosedElsewhere);
            // Nothing is left to keep, and pressing again sends nothing.
            QVERIFY(runTask(b.repository->keepUnclosedSale(request)).isValue());
            QVERIFY(runTask(b.close(request)).isFailure());
        } else {
            // Retrying and dropping end alike here. Even a drop reports closedElsewhere, since the
            // ticket has been paid and there is nothing to give up.
            const Result<PaymentRepository::Settled> settled =
                runTask(way == QStringLiteral("retry") ? b.repository->retryUnclosedSale(QStringLiteral("sale-1"))
                                                       : b.repository->dropUnclosedSale(QStringLiteral("sale-1")));
            QVERIFY(settled.isValue());
            QCOMPARE(settled.value().how, PaymentRepository::Settled::How::closedElsewhere);
        }
        QCOMPARE(b.f.closeRequests(), closes);
        // Dropping a new sale normally cancels the ticket it created, so this makes sure that a
        // ticket already charged is not cancelled.
        QVERIFY(b.f.requestsTo(QStringLiteral("PUT"), QStringLiteral("/tickets/%1/cancel").arg(elsewhere.ticketId))
                    .isEmpty());
        QCOMPARE(b.f.backOfficeTicket(elsewhere.ticketId).value(QStringLiteral("status")).toString(),
                 QStringLiteral("CLOSED"));
        QVERIFY(runTask(b.repository->unclosedSales()).value().isEmpty());
        // The payments belong to the terminal that charged the ticket; keeping them here as well
        // would count the money twice.
        QVERIFY(b.kept().isEmpty());
    }

    // A dropped sale leaves no ticket open on the back office that this
    // terminal created; a saved ticket stays open, as the waiter saved it.
    void aDroppedSaleLeavesNoTicketItCreated_data()
    {
        QTest::addColumn<bool>("newSale");
        QTest::addColumn<QString>("status");
        QTest::newRow("saved ticket") << false << "OPEN";
        // The ticket exists only because of this sale, so dropping the sale cancels it. The saved
        // ticket above had been there before and goes back to waiting.
        QTest::newRow("new sale") << true << "CANCELLED";
    }

    void aDroppedSaleLeavesNoTicketItCreated()
    {
        QFETCH(bool, newSale);
        QFETCH(QString, status);
        Bed b;
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(400, {{"error", "no"}}));
        const QList<Payment> rows{paidRow(1, 50, QStringLiteral("Efectivo"))};
        SaleCloseRequest request = newSale ? b.newSale(rows) : b.closeOfGomez(rows);
        request.saleKey = QStringLiteral("sale-1");
        QVERIFY(runTask(b.close(request)).isFailure());
        b.f.sim.simulator().clearFaults();
        // Read before the drop, because the drop removes the entry that holds the ticket's id.
        const qint64 ticketId = runTask(b.repository->unclosedSales()).value().first().ticketId;
        const Result<PaymentRepository::Settled> dropped = runTask(b.repository->dropUnclosedSale(QStringLiteral("sale-1")));
        QVERIFY(dropped.isValue());
        QCOMPARE(dropped.value().how, PaymentRepository::Settled::How::dropped);
        // Expects "OPEN" for the saved ticket and "CANCELLED" for the new sale, as the back office
        // reports it after the same call.
        QCOMPARE(b.f.backOfficeTicket(ticketId).value(QStringLiteral("status")).toString(), status);
        QVERIFY(runTask(b.repository->unclosedSales()).value().isEmpty());
        QVERIFY(b.kept().isEmpty());
    }
};

// Starts the tests with a QCoreApplication, which gives the coroutines an event loop without
// needing a display. The moc include after it is required because the Q_OBJECT class is declared
// in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPaymentData)
#include "test_payment_data.moc"
