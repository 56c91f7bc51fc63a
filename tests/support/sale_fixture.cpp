/*
 * Wires the sale and ticket repositories to one simulator connection and one local store, so what
 * one writes the other can read. Controllers and sample lines are built on top of these, and
 * asynchronous calls are run to their end with runTask(), so each helper returns finished results.
 * The counting helpers look at the simulator's request log and tables directly, which lets a test
 * check the back office's side independently of the program's own state.
 */
#include "support/sale_fixture.h"

#include "support/manual_clock.h"
#include "support/downloaded_catalogue.h"
#include "support/run_task.h"
#include "support/shared_records.h"

#include "core/local_store/store_keys.h"
#include "core/tickets/usecases/delete_ticket_item.h"
#include "core/tickets/usecases/get_open_tickets.h"
#include "features/sales/data/sale_local_data_source_impl.h"
#include "features/sales/data/sale_remote_data_source_impl.h"
#include "features/sales/presentation/product_entry/order_line_from_article.h"
#include "features/session/sync/data/sync_remote_data_source_impl.h"
#include "features/tickets/data/open_tickets_local_data_source_impl.h"
#include "features/tickets/data/open_tickets_remote_data_source_impl.h"
#include "model/records/typed_records.h"

#include <chrono>

SaleFixture::SaleFixture()
{
    ensureSharedRecordsRegistered();
    sim.signIn();
    // A request that gets no answer fails after two seconds instead of holding up the test.
    sim.api()->setTimeout(std::chrono::seconds(2));
    store = std::make_shared<LocalStore>(home.path());
    saleRepository = std::make_shared<SaleRepositoryImpl>(std::make_shared<SaleRemoteDataSourceImpl>(sim.api()),
                                                          std::make_shared<SaleLocalDataSourceImpl>(store));
    ticketsRepository = std::make_shared<OpenTicketsRepositoryImpl>(
        std::make_shared<OpenTicketsRemoteDataSourceImpl>(sim.api()),
        std::make_shared<OpenTicketsLocalDataSourceImpl>(store));
}

std::unique_ptr<CurrentOrderController> SaleFixture::orderController() const
{
    // Deleting a line goes through the tickets repository, the other three actions through the
    // sale repository. The caller owns the controller, which is new on each call.
    return std::make_unique<CurrentOrderController>(CreateTicket(saleRepository), UpdateTicket(saleRepository),
                                                    DeleteTicketItem(ticketsRepository), CancelTicket(saleRepository));
}

std::unique_ptr<SaleDataController> SaleFixture::saleDataController() const
{
    return std::make_unique<SaleDataController>(GetCategories(saleRepository), GetArticles(saleRepository),
                                                GetArticlesByCategory(saleRepository),
                                                GetDeliveryMethods(saleRepository), GetOpenTickets(ticketsRepository));
}

QList<Article> SaleFixture::seedArticles() const
{
    // The source can be a local because runTask() returns only once the fetch has ended. Each call
    // downloads again, so it adds to the simulator's requests.
    SyncRemoteDataSourceImpl remote(sim.api());
    return builtArticles(runTask(remote.fetchArticles(kRestaurant)));
}

Article SaleFixture::seedArticle(qint64 id) const
{
    for (const Article& article : seedArticles()) {
        if (article.id == id)
            return article;
    }
    // qFatal ends the program, so a wrong id stops the run here and no return is needed after it.
    qFatal("no seed article %lld", id);
}

Employee SaleFixture::waiter()
{
    Employee employee;
    employee.id = kEmployee;
    employee.name = QStringLiteral("Diego Ramírez");
    return employee;
}

AppPrefs SaleFixture::cashDesk(qint64 tpv, std::optional<qint64> shift)
{
    AppPrefs prefs;
    prefs.restaurant.id = kRestaurant;
    prefs.restaurant.name = QStringLiteral("La Cazuela de Doña Lupe");
    prefs.tpv = Tpv{tpv, QStringLiteral("Caja principal"), kRestaurant, true, shift};
    return prefs;
}

void SaleFixture::storeStaff()
{
    const auto staff = [](qint64 id, const QString& name) {
        Employee employee;
        employee.id = id;
        employee.name = name;
        return employee;
    };
    // The fourth entry comes from waiter(), so the stored employee and the one tests sign with
    // cannot drift apart.
    runTask(store->saveLocal(StoreKeys::employees,
                             storedList<EmployeeModel>({staff(1, QStringLiteral("Ana López")),
                                                        staff(2, QStringLiteral("Carlos Méndez")),
                                                        staff(3, QStringLiteral("Lucía Hernández")), waiter()})));
}

void SaleFixture::storeCatalogue()
{
    SyncRemoteDataSourceImpl remote(sim.api());
    // All three downloads finish before the first write, so one that throws leaves the store as it
    // was.
    const QList<Article> articles = builtArticles(runTask(remote.fetchArticles(kRestaurant)));
    const QList<Category> categories = runTask(remote.fetchCategories());
    const QList<DeliveryMethod> methods = runTask(remote.fetchDeliveryMethods());
    runTask(store->saveLocal(StoreKeys::articles, storedList<ArticleModel>(articles)));
    runTask(store->saveLocal(StoreKeys::categories, storedList<CategoryModel>(categories)));
    runTask(store->saveLocal(StoreKeys::deliveryMethods, storedList<DeliveryMethodModel>(methods)));
}

OrderItem orderLine(const Article& article)
{
    return orderLineFromArticle(article);
}

OrderItem orderLineWithOptions(const Article& article)
{
    QList<Modifier> chosen;
    // Each group is cut down to its first option, so a group without options breaks the
    // precondition of first(). An article without groups gives a line with nothing chosen.
    for (const Modifier& group : article.articleModifiers)
        chosen.append(group.withOptions({group.options.first()}));
    return orderLine(article).withModifiersSelected(chosen);
}

OrderItem orderLineWithVariant(const Article& article, qsizetype variant)
{
    // The place counts from 0 and must exist. A variant without a price makes the line cost 0; the
    // article's own price is not used instead.
    const Variant& chosen = article.variants.at(variant);
    return orderLine(article).withVariantSelected(chosen).withPrice(chosen.price.value_or(0));
}

// The weight has to be on the line before it is priced: 0.75 at 380 per kilo gives 285.
OrderItem weighedLine(const Article& article, double weight)
{
    // Priced as quick add prices it: the amount of the weight taken.
    return pricedForWeight(orderLine(article).withWeight(weight).withQuantityToDispatch(weight), std::nullopt);
}

// Asks the back office afresh on each call and returns the first ticket of that name; a missing
// one ends the program.
Ticket SaleFixture::openTicket(const QString& name)
{
    const Result<QList<Ticket>> open = runTask(ticketsRepository->refreshOpenTickets(kRestaurant));
    for (const Ticket& ticket : open.value()) {
        if (ticket.name == name)
            return ticket;
    }
    qFatal("no open ticket %s", qPrintable(name));
}

int SaleFixture::closeRequests()
{
    int count = 0;
    // Each comparison adds 1 or 0. The two routes differ in method, so no request is counted
    // twice.
    for (const SimRequest& r : sim.simulator().requests())
        count += (r.method == QStringLiteral("PUT") && r.path.endsWith(QStringLiteral("/close")))
                 || (r.method == QStringLiteral("POST") && r.path.endsWith(QStringLiteral("/tickets/close")));
    return count;
}

int SaleFixture::closedTickets()
{
    int closed = 0;
    // A row without a status reads as empty text and is not counted.
    for (const QJsonValue& t : sim.simulator().data().rows(QStringLiteral("tickets")))
        closed += t.toObject().value(QStringLiteral("status")).toString() == QStringLiteral("CLOSED");
    return closed;
}

QJsonObject SaleFixture::backOfficeTicket(qint64 id)
{
    return sim.simulator().data().find(QStringLiteral("tickets"), id).value_or(QJsonObject{});
}

BillInfo billOf(const Ticket& ticket)
{
    // Only these three parts are carried over; the order's customer and other fields keep their
    // defaults.
    BillInfo order;
    order.name = ticket.name;
    order.deliveryMethod = ticket.deliveryMethod;
    for (const TicketItem& item : ticket.items)
        order.items.append(OrderItem::fromTicketItem(item));
    return order;
}

void loadTicket(CurrentOrderController& order, const Ticket& ticket)
{
    // The clock must exist before the load starts, so that the pause is timed on it. Advancing by
    // the full delay completes the load before the clock goes out of scope, with no real waiting.
    ManualClock clock;
    order.loadTicket(ticket);
    clock.advance(CurrentOrderController::kLoadDelay);
}
