#pragma once

#include "model/catalog/catalog_page_cell.h"

#include <QList>
#include <QString>

// One quick-access page of the sale screen; exists only in the local store.
struct CatalogPage {
    qint64 id = 0;
    QString name; // empty: the page shows its number
    QList<CatalogPageCell> cells;

    CatalogPage withId(qint64 newId) const;
    CatalogPage withName(const QString& newName) const;
    CatalogPage withCells(const QList<CatalogPageCell>& newCells) const;

    bool operator==(const CatalogPage&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("cells", self.cells);
    }
};
