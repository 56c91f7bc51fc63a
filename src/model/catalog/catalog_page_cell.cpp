/*
 * Makes copies of a cell with one member replaced, leaving the original as it was. The members are
 * independent, so callers keep them consistent.
 */
#include "model/catalog/catalog_page_cell.h"

#include "model/fields/copy_with.h"

CatalogPageCell CatalogPageCell::withId(qint64 newId) const
{
    return copyWith(*this, &CatalogPageCell::id, newId);
}

CatalogPageCell CatalogPageCell::withIsCategory(bool newIsCategory) const
{
    return copyWith(*this, &CatalogPageCell::isCategory, newIsCategory);
}

CatalogPageCell CatalogPageCell::withCategory(const Category& newCategory) const
{
    // Neither sets isCategory nor clears article; turning an article cell into a category cell
    // takes more than this call.
    return copyWith(*this, &CatalogPageCell::category, newCategory);
}

CatalogPageCell CatalogPageCell::withArticle(const Article& newArticle) const
{
    return copyWith(*this, &CatalogPageCell::article, newArticle);
}

CatalogPageCell CatalogPageCell::withPosition(qint64 newPosition) const
{
    return copyWith(*this, &CatalogPageCell::position, newPosition);
}
