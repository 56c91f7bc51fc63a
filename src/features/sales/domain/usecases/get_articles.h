/*
 * Fetches the full article list through the shared repository, returning the repository's own task
 * and result without changing either.
 */
#pragma once

#include "features/sales/domain/sale_repository.h"

#include <memory>

class GetArticles {
public:
    explicit GetArticles(std::shared_ptr<SaleRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<Article>>> operator()() const { return m_repository->getArticles(); }

private:
    std::shared_ptr<SaleRepository> m_repository;
};
