/*
 * Fetches the articles of one category through the repository; the id goes through unchecked, so
 * the repository's meaning of 0 applies here too.
 */
#pragma once

#include "features/sales/domain/sale_repository.h"

#include <memory>

class GetArticlesByCategory {
public:
    explicit GetArticlesByCategory(std::shared_ptr<SaleRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<QList<Article>>> operator()(qint64 categoryId) const
    {
        return m_repository->getArticlesByCategory(categoryId);
    }

private:
    std::shared_ptr<SaleRepository> m_repository;
};
