/*
 * Reads the quick-access pages through the repository and returns its task directly, so a failed
 * result reaches the caller unchanged.
 */
#pragma once

#include "features/sales/domain/sale_repository.h"

#include <memory>

class GetCatalogPages {
public:
    explicit GetCatalogPages(std::shared_ptr<SaleRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<CatalogPage>>> operator()() const { return m_repository->getCatalogPages(); }

private:
    std::shared_ptr<SaleRepository> m_repository;
};
