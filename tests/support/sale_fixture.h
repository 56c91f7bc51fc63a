#pragma once

#include "support/simulator_fixture.h"
#include "support/temp_home.h"

#include "core/local_store/local_store.h"
#include "features/sales/data/sale_repository_impl.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/tickets/data/open_tickets_repository_impl.h"
#include "model/catalog/article.h"
#include "model/staff/app_prefs.h"
#include "model/staff/employee.h"
#include "model/tickets/bill_info.h"

#include <QJsonObject>

#include <memory>

// The sale screen's data layer over the simulator (demo seed, signed in)
// and a real local store in a private folder, and controllers built over
// it as the registry builds them.
class SaleFixture {
public:
    static constexpr qint64 kRestaurant = 1; // La Cazuela
    static constexpr qint64 kEmployee = 4; // Diego Ramírez, a waiter

    SaleFixture();

    // The seed's waiter, as the PIN screen identifies him.
    static Employee waiter();
    // The demo restaurant and its terminal "Caja principal" under that id,
    // as the terminal choice keeps them, with that shift open (if any).
    static AppPrefs cashDesk(qint64 tpv, std::optional<qint64> shift);

    SimulatorFixture sim;
    TempHome home;
    std::shared_ptr<LocalStore> store;
    std::shared_ptr<SaleRepository> saleRepository;
    std::shared_ptr<OpenTicketsRepository> ticketsRepository;

    std::unique_ptr<CurrentOrderController> orderController() const;
    std::unique_ptr<SaleDataController> saleDataController() const;

    // The demo restaurant's articles, as the download reads them.
    QList<Article> seedArticles() const;
    Article seedArticle(qint64 id) const;
    // Writes the restaurant's articles, categories and delivery methods into
    // the store, as the download does.
    void storeCatalogue();
    // Writes the seed's employees into the store, as the download does.
    void storeStaff();

    // The open ticket of the seed with that name, as the open list gives it.
    Ticket openTicket(const QString& name);

    // Requests the simulator received since the fixture was built.
    QList<SimRequest> requestsTo(const QString& method, const QString& path)
    {
        return sim.simulator().requestsTo(method, path);
    }
    // The closes of a ticket the back office was asked for, by either route.
    int closeRequests();
    // The back office's tickets that are closed.
    int closedTickets();
    // The back office's own record of the ticket; empty when it has none.
    QJsonObject backOfficeTicket(qint64 id);
};

// The order line that adding the article builds: one unit, no options.
OrderItem orderLine(const Article& article);
// The same with the first option of each of the article's modifier groups.
OrderItem orderLineWithOptions(const Article& article);
// The same with the article's variant at that place.
OrderItem orderLineWithVariant(const Article& article, qsizetype variant);
// A weighed line of the article, priced for its weight (price per kilo x
// weight) as quick add prices it.
OrderItem weighedLine(const Article& article, double weight);
// The open ticket as the order to pay: its name, delivery method and saved
// lines.
BillInfo billOf(const Ticket& ticket);
// Loads the ticket into the order and lets the load's pause pass.
void loadTicket(CurrentOrderController& order, const Ticket& ticket);
