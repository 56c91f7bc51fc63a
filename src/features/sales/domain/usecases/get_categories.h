/*
 * Reads the article categories through the repository, keeping no copy: each call asks the
 * repository for the list again.
 */
#pragma once

#include "features/sales/domain/sale_repository.h"

#include <memory>

class GetCategories {
public:
    explicit GetCategories(std::shared_ptr<SaleRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<Category>>> operator()() const { return m_repository->getCategories(); }

private:
    std::shared_ptr<SaleRepository> m_repository;
};
