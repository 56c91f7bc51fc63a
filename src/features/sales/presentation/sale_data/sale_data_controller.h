#pragma once

#include "core/state/controller.h"
#include "core/tickets/usecases/get_open_tickets.h"
#include "features/sales/domain/usecases/get_articles.h"
#include "features/sales/domain/usecases/get_articles_by_category.h"
#include "features/sales/domain/usecases/get_categories.h"
#include "features/sales/domain/usecases/get_delivery_methods.h"
#include "features/sales/presentation/sale_data/sale_data_state.h"

#include <QCoro/QCoroTask>
#include <QStringList>

// The catalogue, order types and open tickets of the sale screen. The
// catalogue comes from the local store; the open tickets from the back
// office, through the open-tickets service.
class SaleDataController : public Controller<SaleDataState> {
    Q_OBJECT
public:
    SaleDataController(GetCategories getCategories, GetArticles getArticles,
                       GetArticlesByCategory getArticlesByCategory, GetDeliveryMethods getDeliveryMethods,
                       GetOpenTickets getOpenTickets, QObject* parent = nullptr);

    // Categories and delivery methods.
    QCoro::Task<void> loadCategories();
    QCoro::Task<void> loadArticles();
    // Id 0 for every article.
    QCoro::Task<void> loadArticlesByCategory(qint64 categoryId);
    // Case and accents are ignored: "cafe" finds "Café".
    void searchArticles(const QString& text);
    void toggleSearch();
    void toggleTileStyle();
    QCoro::Task<void> loadOpenTickets(qint64 restaurantId);
    // Categories, articles and open tickets, one after the other.
    QCoro::Task<void> reloadAll(qint64 restaurantId);

private:
    // Loads an article list and publishes it in name order, or the
    // failure; a whole list is also the catalogue. The list is put in order
    // off the event loop. Of loads that overlap, only the newest publishes.
    template <typename Load>
    QCoro::Task<void> publishArticles(Load load, bool whole);

    // The names of allArticles folded for the search, at the same places.
    QStringList m_foldedNames;
    // Counts article loads, so a slower earlier one does not overwrite a
    // later one.
    quint64 m_articleLoads = 0;
    GetCategories m_getCategories;
    GetArticles m_getArticles;
    GetArticlesByCategory m_getArticlesByCategory;
    GetDeliveryMethods m_getDeliveryMethods;
    GetOpenTickets m_getOpenTickets;
};
