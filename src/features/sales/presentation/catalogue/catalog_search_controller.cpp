/*
 * Filters articles and categories by a typed text and publishes the result as a new state. Both
 * setters load a list and show it whole; the searches fold the text, pick the matches and emit.
 * Articles are matched against names folded once, with the previous search's result kept as
 * positions for the next one; category names are folded afresh at each search.
 */
#include "features/sales/presentation/catalogue/catalog_search_controller.h"

#include "features/sales/domain/catalogue/search_text.h"

CatalogSearchController::CatalogSearchController(QObject* parent) : Controller<CatalogSearchState>({}, parent) {}

void CatalogSearchController::setArticles(const QList<Article>& articles)
{
    // Positions in m_foldedNames and m_lastMatches index the articles, so they are replaced
    // together with the list; matches kept from an old list could point past the end of a new one.
    m_foldedNames = SearchText::foldedNames(articles);
    m_lastQuery.clear();
    m_lastMatches.clear();
    m_allMatch = true;
    CatalogSearchState next = state();
    next.articles = articles;
    next.filteredArticles = articles;
    emitState(std::move(next));
}

void CatalogSearchController::setCategories(const QList<Category>& categories)
{
    CatalogSearchState next = state();
    next.categories = categories;
    next.filteredCategories = categories;
    emitState(std::move(next));
}

void CatalogSearchController::toggleSearch()
{
    CatalogSearchState next = state();
    next.searchOpen = !next.searchOpen;
    // Emitted as a copy, since next is still needed: on closing, a second state follows with the
    // full lists put back.
    emitState(next);
    if (!next.searchOpen) {
        next.filteredArticles = next.articles;
        next.filteredCategories = next.categories;
        emitState(std::move(next));
    }
}

void CatalogSearchController::search(const QString& text)
{
    const QString query = SearchText::folded(text);
    CatalogSearchState next = state();
    next.filteredArticles = matchingArticles(query);
    next.filteredCategories = matchingCategories(query);
    next.query = text;
    emitState(std::move(next));
}

void CatalogSearchController::searchArticles(const QString& text)
{
    const QString query = SearchText::folded(text);
    CatalogSearchState next = state();
    next.filteredArticles = matchingArticles(query);
    next.query = text;
    emitState(std::move(next));
}

QList<Article> CatalogSearchController::matchingArticles(const QString& query)
{
    const QList<Article>& articles = state().articles;
    if (query.isEmpty()) {
        m_lastQuery.clear();
        // m_lastMatches may stay stale here, as m_allMatch keeps the next search from reading it.
        m_allMatch = true;
        return articles;
    }
    // Typing one more letter can only narrow: look only at what the last
    // search kept. Anything else (a deletion, a new text) starts from all.
    const bool narrows = !m_allMatch && query.startsWith(m_lastQuery);
    QList<qsizetype> matches;
    // After "ca", typing "caf" tests only the kept positions; going back to "c" does not start
    // with "ca", so every name is tested.
    if (narrows) {
        for (const qsizetype i : std::as_const(m_lastMatches)) {
            if (m_foldedNames[i].contains(query))
                matches.append(i);
        }
    } else {
        for (qsizetype i = 0; i < m_foldedNames.size(); ++i) {
            if (m_foldedNames[i].contains(query))
                matches.append(i);
        }
    }
    QList<Article> found;
    found.reserve(matches.size());
    for (const qsizetype i : std::as_const(matches))
        found.append(articles[i]);
    m_lastQuery = query;
    m_lastMatches = std::move(matches);
    m_allMatch = false;
    return found;
}

QList<Category> CatalogSearchController::matchingCategories(const QString& query) const
{
    QList<Category> found;
    for (const Category& category : state().categories) {
        if (SearchText::matches(SearchText::folded(category.name), query))
            found.append(category);
    }
    return found;
}
