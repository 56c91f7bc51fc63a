#pragma once

#include "model/catalog/article.h"
#include "model/records/typed_records.h"
#include "model/catalog/category.h"
#include "model/catalog/delivery_method.h"
#include "model/cash/shift.h"

#include <QCoro/QCoroTask>
#include <QList>

// The catalogue as the data download stored it. Throws CacheException when
// a key was never written or holds something else than its list.
class SaleLocalDataSource {
public:
    virtual ~SaleLocalDataSource() = default;

    // The stored articles in stored order: all of them for category 0,
    // else those of that category.
    virtual QCoro::Task<QList<Article>> getArticles(qint64 categoryId) = 0;
    virtual QCoro::Task<QList<Category>> getCategories() = 0;
    virtual QCoro::Task<QList<DeliveryMethod>> getDeliveryMethods() = 0;

    // The quick-access pages; when none are stored, one new page, which is
    // stored first.
    virtual QCoro::Task<QList<CatalogPage>> getCatalogPages() = 0;
    virtual QCoro::Task<void> saveCatalogPages(QList<CatalogPageModel> pages) = 0;

    // Makes the shift the terminal's current one in the stored terminal
    // choice; the rest of the choice stays. Throws CacheException when no
    // choice is stored.
    virtual QCoro::Task<void> setCurrentShiftId(Shift shift) = 0;
};
