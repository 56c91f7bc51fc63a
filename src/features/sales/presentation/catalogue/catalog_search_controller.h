#pragma once

#include "core/state/controller.h"
#include "features/sales/presentation/catalogue/catalog_search_state.h"

#include <QStringList>

// Narrows a list of articles and one of categories by a search text. Each
// view that searches makes its own and drops it with the view.
class CatalogSearchController : public Controller<CatalogSearchState> {
    Q_OBJECT
public:
    explicit CatalogSearchController(QObject* parent = nullptr);

    void setArticles(const QList<Article>& articles);
    void setCategories(const QList<Category>& categories);
    // Closing the search shows every entry again; the query stays.
    void toggleSearch();
    void search(const QString& text);
    // Narrows the articles only.
    void searchArticles(const QString& text);

private:
    QList<Article> matchingArticles(const QString& foldedQuery);
    QList<Category> matchingCategories(const QString& foldedQuery) const;

    // The articles' names folded once, at the same places; a search that
    // only grows the last one looks again at what that one kept.
    QStringList m_foldedNames;
    QString m_lastQuery;
    QList<qsizetype> m_lastMatches;
    bool m_allMatch = true;
};
