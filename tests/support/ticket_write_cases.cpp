#include "support/ticket_write_cases.h"

#include "support/run_task.h"
#include "support/sale_fixture.h"

#include "core/api/api_client.h"
#include "features/cash_desk/payment/data/payment_local_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_remote_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_repository_impl.h"
#include "features/tickets/split/data/split_ticket_remote_data_source_impl.h"
#include "features/tickets/split/data/split_ticket_repository_impl.h"
#include "features/tickets/split/domain/split_drafts.h"
#include "features/tickets/split/presentation/split_ticket_controller.h"

#include <QJsonArray>

#include <cmath>

using namespace std::chrono_literals;

namespace ticket_write_cases {

namespace {

const QString kSplit = QStringLiteral("split a ticket");
const QString kCombine = QStringLiteral("combine tickets");
const QString kHandOver = QStringLiteral("hand a ticket over");
const QString kCancel = QStringLiteral("cancel a ticket");
const QString kCancelOrder = QStringLiteral("cancel the order's ticket");
const QString kChargeBesideLookAlike = QStringLiteral("charge a sale at once beside a look-alike");

// The seed's two open tickets, "Mesa 4" and "Sr. Gómez", over a fresh
// back office; the case's fixture.
struct Tables {
    std::shared_ptr<SaleFixture> f = std::make_shared<SaleFixture>();
    Ticket mesa4 = f->openTicket("Mesa 4");
    Ticket gomez = f->openTicket("Sr. Gómez");
};

WriteCase caseOver(QString method, QString route, QString readRoute,
                   std::function<void(WriteCase&, Tables&)> build)
{
    WriteCase c{std::move(method), std::move(route), std::move(readRoute), "GET", {}, {}, {}, {}, nullptr};
    c.setUp = [build](WriteCase& self) {
        auto t = std::make_shared<Tables>();
        t->f->sim.api()->setTimeout(300ms);
        self.fixture = t;
        self.simulator = &t->f->sim.simulator();
        build(self, *t);
    };
    return c;
}

QString statusOf(SaleFixture& f, qint64 id)
{
    return f.backOfficeTicket(id).value("status").toString();
}

// A ticket's lines as keys: the line's id and its quantity in thousandths.
qint64 lineKey(qint64 id, qint64 micros)
{
    return id * 100'000'000 + micros / 1000;
}

QList<qint64> lineKeys(const QHash<qint64, qint64>& held)
{
    QList<qint64> keys;
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        keys.append(lineKey(it.key(), it.value()));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// One unit of "Mesa 4" moved into a new ticket "Mesa 4 - 1" on the split
// editor; the editor's ticket against the back office's.
WriteCase splitCase()
{
    WriteCase c = caseOver("POST", "/tickets/move-and-create", "/tickets/open", [](WriteCase& self, Tables& t) {
        auto repository = std::make_shared<SplitTicketRepositoryImpl>(
            std::make_shared<SplitTicketRemoteDataSourceImpl>(t.f->sim.api()));
        auto split = std::make_shared<SplitTicketController>(MoveAndCreateTickets(repository), ReadSplitTicket(repository));
        QList<OrderItem> lines;
        for (const TicketItem& item : t.mesa4.items)
            lines.append(OrderItem::fromTicketItem(item));
        split->initialize(t.mesa4, SaleFixture::kRestaurant, lines);
        split->selectItem(split->state().tickets.first().items.first());
        split->moveSelectedTo(2);
        const qint64 ticketId = t.mesa4.id;
        std::shared_ptr<SaleFixture> f = t.f;
        self.act = [split, ticketId] {
            runTask(split->saveSplit(ticketId));
            return split->state().saveStatus == BlocDataStatus::success ? QStringLiteral("ok") : split->state().message;
        };
        self.applied = [f] {
            return rowsWhere(f->sim.simulator(), "tickets", [](const QJsonObject& ticket) {
                return ticket.value("name").toString() == "Mesa 4 - 1" && ticket.value("status").toString() == "OPEN";
            });
        };
        self.shown = [split] {
            return lineKeys(split_drafts::heldQuantities(split->state().tickets, split->state().createdTickets));
        };
        self.held = [f, ticketId] {
            QHash<qint64, qint64> held;
            for (const QJsonValue& line : f->backOfficeTicket(ticketId).value("items").toArray())
                held[line["id"].toInteger()] += std::llround(line["quantity"].toVariant().toDouble() * 1e6);
            return lineKeys(held);
        };
        // Unknown, the ticket read again shows the unit gone: the editor
        // shows the ticket as it is now.
        self.unknownText = kUnknownOutcomeText + QLatin1Char('\n') + SplitTicketController::kChangedText;
    });
    c.readsBefore = 1;
    return c;
}

// "Sr. Gómez" moved into "Mesa 4".
WriteCase combineCase()
{
    return caseOver("POST", "/tickets/combine", "/tickets/{id}", [](WriteCase& self, Tables& t) {
        std::shared_ptr<SaleFixture> f = t.f;
        const qint64 moved = t.gomez.id;
        const qint64 destination = t.mesa4.id;
        const qsizetype lines = t.mesa4.items.size() + t.gomez.items.size();
        self.act = [f, moved, destination] {
            return outcomeOf(runTask(f->ticketsRepository->combineTickets({moved}, destination)));
        };
        self.applied = [f, moved, destination, lines] {
            const bool gone = statusOf(*f, moved) == "COMBINED";
            const qsizetype held = f->backOfficeTicket(destination).value("items").toArray().size();
            // Lines moved twice would show as more lines than both held.
            return gone && held == lines ? 1 : (held > lines ? 2 : 0);
        };
    });
}

// "Mesa 4" handed over to Carlos Méndez (2): the same values again change
// nothing.
WriteCase handOverCase()
{
    WriteCase c = caseOver("PUT", "/tickets/{id}", "/tickets/{id}", [](WriteCase& self, Tables& t) {
        std::shared_ptr<SaleFixture> f = t.f;
        const qint64 id = t.mesa4.id;
        self.act = [f, id] { return outcomeOf(runTask(f->ticketsRepository->assignTicketsToEmployee({id}, 2))); };
        self.applied = [f, id] {
            return f->backOfficeTicket(id).value("employee").toObject().value("id").toInteger() == 2 ? 1 : 0;
        };
    });
    c.repeatable = true;
    return c;
}

// "Mesa 4" cancelled, from the open tickets or from the order's menu.
WriteCase cancelCase(bool fromOrder)
{
    WriteCase c = caseOver("PUT", "/tickets/{id}/cancel", "/tickets/{id}", [fromOrder](WriteCase& self, Tables& t) {
        std::shared_ptr<SaleFixture> f = t.f;
        const qint64 id = t.mesa4.id;
        self.act = [f, id, fromOrder] {
            return outcomeOf(runTask(fromOrder ? f->saleRepository->cancelSaleTicket(id)
                                               : f->ticketsRepository->deleteOpenTicket(id)));
        };
        self.applied = [f, id] { return statusOf(*f, id) == "CANCELLED" ? 1 : 0; };
    });
    if (!fromOrder) {
        c.refusal = WriteCase::Refusal::Fixed;
        c.fixedRefusal = QStringLiteral("Error al cancelar la cuenta");
    }
    return c;
}

// A sale never saved, charged at once under the default name a ticket
// saved seconds before on another till also has (same employee, as many
// lines); the creation's answer is what gets lost.
WriteCase chargeBesideLookAlikeCase()
{
    WriteCase c = caseOver("POST", "/tickets", "/tickets/open", [](WriteCase& self, Tables& t) {
        std::shared_ptr<SaleFixture> f = t.f;
        const QString name = QStringLiteral("Ticket - 11:31 AM");
        const QJsonObject lookAlike{
            {"employeeId", SaleFixture::kEmployee},
            {"restaurantId", SaleFixture::kRestaurant},
            {"name", name},
            {"paymentMethod", "Efectivo"},
            {"comments", ""},
            {"deliveryMethod", "Comer aquí"},
            {"orderType", "Comer aquí"},
            {"items", QJsonArray{QJsonObject{{"articleId", 1}, {"quantity", 1}, {"price", 40}, {"saleFor", "UNIT"}}}}};
        const qint64 lookAlikeId = runTask(f->sim.api()->post("/tickets", lookAlike)).dataObject().value("id").toInteger();
        f->sim.simulator().clearRequests();
        auto repository = std::make_shared<PaymentRepositoryImpl>(std::make_shared<PaymentRemoteDataSourceImpl>(f->sim.api()),
                                                                  std::make_shared<PaymentLocalDataSourceImpl>(f->store));
        SaleCloseRequest request;
        request.employeeId = SaleFixture::kEmployee;
        request.restaurantId = SaleFixture::kRestaurant;
        request.tpvId = 1;
        request.saleKey = QStringLiteral("venta-1");
        request.order.name = name;
        request.order.deliveryMethod = QStringLiteral("Comer aquí");
        request.order.items = {orderLine(f->seedArticle(1))};
        request.lines = request.order.items;
        Payment paid;
        paid.id = 1;
        paid.paymentMethod = QStringLiteral("Efectivo");
        paid.isPaid = true;
        paid.amount = 100;
        request.payments = {paid};
        self.unknownText = PaymentRepository::kCloseUnknown;
        self.act = [repository, request] { return outcomeOf(runTask(repository->createAndCloseTicket(request))); };
        // The sale's own tickets; the look-alike closed or paid would be the
        // sale applied to the wrong ticket.
        self.applied = [f, name, lookAlikeId] {
            if (statusOf(*f, lookAlikeId) != "OPEN")
                return -1;
            if (!f->backOfficeTicket(lookAlikeId).value("payments").toArray().isEmpty())
                return -1;
            return rowsWhere(f->sim.simulator(), "tickets", [&](const QJsonObject& ticket) {
                return ticket.value("name").toString() == name && ticket.value("id").toInteger() != lookAlikeId;
            });
        };
    });
    c.readsBefore = 1;
    return c;
}

} // namespace

QStringList names()
{
    return {kSplit, kCombine, kHandOver, kCancel, kCancelOrder, kChargeBesideLookAlike};
}

std::optional<WriteCase> named(const QString& name)
{
    if (name == kSplit)
        return splitCase();
    if (name == kCombine)
        return combineCase();
    if (name == kHandOver)
        return handOverCase();
    if (name == kCancel)
        return cancelCase(false);
    if (name == kCancelOrder)
        return cancelCase(true);
    if (name == kChargeBesideLookAlike)
        return chargeBesideLookAlikeCase();
    return std::nullopt;
}

} // namespace ticket_write_cases
