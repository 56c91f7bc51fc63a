/*
 * Implements the sale screen's local data over a shared LocalStore, keeping no copy of its own, so
 * each call goes to the store.
 */
#pragma once

#include "features/sales/data/sale_local_data_source.h"

#include <memory>

class LocalStore;

class SaleLocalDataSourceImpl : public SaleLocalDataSource {
public:
    explicit SaleLocalDataSourceImpl(std::shared_ptr<LocalStore> store) : m_store(std::move(store)) {}

    QCoro::Task<QList<Article>> getArticles(qint64 categoryId) override;
    QCoro::Task<QList<Category>> getCategories() override;
    QCoro::Task<QList<DeliveryMethod>> getDeliveryMethods() override;
    QCoro::Task<QList<CatalogPage>> getCatalogPages() override;
    QCoro::Task<void> saveCatalogPages(QList<CatalogPageModel> pages) override;
    QCoro::Task<void> setCurrentShiftId(Shift shift) override;

private:
    /* Defined in the .cpp, so it can only be used there; R is a record type that names its Entity. */
    template <typename R>
    QCoro::Task<QList<typename R::Entity>> readList(QString key);

    std::shared_ptr<LocalStore> m_store;
};
