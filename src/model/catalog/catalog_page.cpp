/*
 * Makes changed copies of a page, one member at a time; the page itself stays untouched, so
 * callers must keep the returned value.
 */
#include "model/catalog/catalog_page.h"

#include "model/fields/copy_with.h"

CatalogPage CatalogPage::withId(qint64 newId) const
{
    return copyWith(*this, &CatalogPage::id, newId);
}

CatalogPage CatalogPage::withName(const QString& newName) const
{
    return copyWith(*this, &CatalogPage::name, newName);
}

CatalogPage CatalogPage::withCells(const QList<CatalogPageCell>& newCells) const
{
    return copyWith(*this, &CatalogPage::cells, newCells);
}
