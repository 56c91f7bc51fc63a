#pragma once

#include "model/catalog/article.h"
#include "model/catalog/category.h"

#include <QList>
#include <QString>

// A list of articles and one of categories, and what a search keeps of them.
struct CatalogSearchState {
    QList<Article> articles;
    QList<Category> categories;
    QList<Article> filteredArticles;
    QList<Category> filteredCategories;
    QString query;
    bool searchOpen = false;

    bool operator==(const CatalogSearchState&) const = default;
};
