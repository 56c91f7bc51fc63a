/*
 * Hands the quick-access pages to the repository for saving; the list is taken by value and moved
 * on to avoid another copy.
 */
#pragma once

#include "features/sales/domain/sale_repository.h"

#include <memory>

class SaveCatalogPages {
public:
    explicit SaveCatalogPages(std::shared_ptr<SaleRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Unit>> operator()(QList<CatalogPage> pages) const
    {
        return m_repository->saveCatalogPages(std::move(pages));
    }

private:
    std::shared_ptr<SaleRepository> m_repository;
};
