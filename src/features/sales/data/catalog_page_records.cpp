/*
 * Cuts quick-access pages down to what is worth storing; fromPages runs storedArticle over each
 * filled cell.
 */
#include "features/sales/data/catalog_page_records.h"

namespace CatalogPageRecords {

Article storedArticle(const Article& article)
{
    Article stored = article;
    stored.basePrice = std::nullopt;
    stored.hasVariablePrice = false;
    stored.quantityToDispatch = 0;
    stored.weight = std::nullopt;
    // The category is rebuilt from three fields, so anything else it carries is left at its
    // default.
    stored.category = Category{article.category.id, article.category.name, article.category.color};
    return stored;
}

QList<CatalogPageModel> fromPages(const QList<CatalogPage>& pages)
{
    QList<CatalogPageModel> records;
    records.reserve(pages.size());
    for (const CatalogPage& page : pages) {
        // Works on a copy, so the caller's pages keep their full articles.
        CatalogPage stored = page;
        for (CatalogPageCell& cell : stored.cells) {
            if (cell.article)
                cell.article = storedArticle(*cell.article);
        }
        records.append(CatalogPageModel{stored});
    }
    return records;
}

} // namespace CatalogPageRecords
