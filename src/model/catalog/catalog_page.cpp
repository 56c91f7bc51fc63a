#include "model/catalog/catalog_page.h"

CatalogPage CatalogPage::withId(qint64 newId) const
{
    CatalogPage copy = *this;
    copy.id = newId;
    return copy;
}

CatalogPage CatalogPage::withName(const QString& newName) const
{
    CatalogPage copy = *this;
    copy.name = newName;
    return copy;
}

CatalogPage CatalogPage::withCells(const QList<CatalogPageCell>& newCells) const
{
    CatalogPage copy = *this;
    copy.cells = newCells;
    return copy;
}
