#pragma once

#include "model/catalog/catalog_page.h"

#include <QList>

#include <optional>

// The edits of the quick-access pages, as pure functions from the pages
// before to the pages to store.
namespace CatalogPageEdits {

inline constexpr int kCellsPerPage = 20;

// The empty cell that fills the slot at this index of a page.
CatalogPageCell emptyCellAt(qsizetype index);
// A page with this id, no name and twenty empty cells.
CatalogPage newPage(qint64 id);
// Every page with id = its place + 1.
QList<CatalogPage> renumbered(QList<CatalogPage> pages);

// The place of the page an edit was asked for: the page equal in value,
// else the page with its id (an earlier edit of the same page may have been
// stored in between); -1 when there is neither.
qsizetype placeOf(const QList<CatalogPage>& pages, const CatalogPage& page);

QList<CatalogPage> withPageAdded(const QList<CatalogPage>& pages);
QList<CatalogPage> withPageMoved(const QList<CatalogPage>& pages, qint64 pageId, bool toLeft);
QList<CatalogPage> withPageDeleted(const QList<CatalogPage>& pages, const CatalogPage& page);
QList<CatalogPage> withPageRenamed(const QList<CatalogPage>& pages, qint64 pageId, const QString& name);
// Exactly one of article and category is given. An item already on the
// page leaves its old cell, so it never shows twice on one page.
QList<CatalogPage> withItemPlaced(const QList<CatalogPage>& pages, const std::optional<Article>& article,
                                  const std::optional<Category>& category, const CatalogPageCell& target,
                                  const CatalogPage& page);
// Empties the first cell of the page that holds the cell's item.
QList<CatalogPage> withCellCleared(const QList<CatalogPage>& pages, const CatalogPageCell& cell,
                                   const CatalogPage& page);

} // namespace CatalogPageEdits
