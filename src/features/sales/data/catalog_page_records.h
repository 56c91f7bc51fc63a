#pragma once

#include "model/records/typed_records.h"

#include <QList>

// The stored form of the quick-access pages. A cell's stored article only
// names the cell's item: its base price, variable-price flag and quantity to
// dispatch are never kept (the cell shows the sale data's article by id).
namespace CatalogPageRecords {

Article storedArticle(const Article& article);
QList<CatalogPageModel> fromPages(const QList<CatalogPage>& pages);

} // namespace CatalogPageRecords
