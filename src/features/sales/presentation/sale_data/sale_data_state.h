#pragma once

#include "model/catalog/article.h"
#include "model/catalog/category.h"
#include "model/catalog/delivery_method.h"
#include "model/enums/status_enums.h"
#include "model/tickets/ticket.h"

#include <QList>
#include <QString>

// What the sale screen shows and filters: the catalogue, the order types
// and the open tickets of the restaurant.
struct SaleDataState {
    static inline const QString kAllCategories = QStringLiteral("Todos");

    QString allCategoriesLabel = kAllCategories;
    // The category load's status; it covers the delivery methods too.
    BlocDataStatus categoriesStatus = BlocDataStatus::initial;
    BlocDataStatus articlesStatus = BlocDataStatus::initial;
    // The all-articles category, then the stored ones.
    QList<Category> categories;
    // The articles on show, narrowed by a search.
    QList<Article> articles;
    bool searchOpen = false;
    // Every article of the last load, in name order.
    QList<Article> allArticles;
    // Every stored article, in name order, as of the last load of all of
    // them; a category choice or a search leaves it whole. Quick-access
    // cells find their article here.
    QList<Article> catalogue;
    // The last failure's message; a success leaves it.
    QString message;
    QList<Ticket> openTickets;
    QList<DeliveryMethod> deliveryMethods;
    BlocDataStatus openTicketsStatus = BlocDataStatus::initial;
    // Product tiles as list rows (true) or plain coloured tiles.
    bool tileStyle = false;

    // Id 0 also stands for every article.
    static Category allCategories() { return Category{0, kAllCategories, QString()}; }

    bool operator==(const SaleDataState&) const = default;
};
