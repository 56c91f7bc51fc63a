/*
 * Sorts positions rather than the articles themselves, then copies the articles out in that order.
 * Names are folded last, from the sorted list, which keeps both lists aligned.
 */
#include "features/sales/domain/catalogue/articles_by_name.h"

#include "features/sales/domain/catalogue/search_text.h"

#include <algorithm>
#include <numeric>
#include <vector>

ArticlesByName ArticlesByName::of(const QList<Article>& articles)
{
    const qsizetype count = articles.size();
    std::vector<QString> lowered;
    lowered.reserve(std::size_t(count));
    for (const Article& article : articles)
        lowered.push_back(article.name.toLower());
    std::vector<qsizetype> order(static_cast<std::size_t>(count));
    // Starting from 0, 1, 2, the names "Té", "agua", "Agua" sort to 1, 2, 0; the stable sort keeps
    // 1 before 2.
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&lowered](qsizetype a, qsizetype b) { return lowered[std::size_t(a)] < lowered[std::size_t(b)]; });

    ArticlesByName sorted;
    sorted.articles.reserve(count);
    for (const qsizetype at : order)
        sorted.articles.append(articles.at(at));
    sorted.foldedNames = SearchText::foldedNames(sorted.articles);
    return sorted;
}
