#include "model/catalog/catalog_page_cell.h"

CatalogPageCell CatalogPageCell::withId(qint64 newId) const
{
    CatalogPageCell copy = *this;
    copy.id = newId;
    return copy;
}

CatalogPageCell CatalogPageCell::withIsCategory(bool newIsCategory) const
{
    CatalogPageCell copy = *this;
    copy.isCategory = newIsCategory;
    return copy;
}

CatalogPageCell CatalogPageCell::withCategory(const Category& newCategory) const
{
    CatalogPageCell copy = *this;
    copy.category = newCategory;
    return copy;
}

CatalogPageCell CatalogPageCell::withArticle(const Article& newArticle) const
{
    CatalogPageCell copy = *this;
    copy.article = newArticle;
    return copy;
}

CatalogPageCell CatalogPageCell::withPosition(qint64 newPosition) const
{
    CatalogPageCell copy = *this;
    copy.position = newPosition;
    return copy;
}
