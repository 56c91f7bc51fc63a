/*
 * Passes a page request on to the repository and hands back the repository's own task, so failures
 * reach the caller inside the Result unchanged.
 */
#pragma once

#include "features/cash_desk/receipts/domain/receipts_repository.h"

#include <memory>

class GetReceipts {
public:
    explicit GetReceipts(std::shared_ptr<ReceiptsRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<Receipt>>> operator()(qint64 restaurantId, QString page) const
    {
        return m_repository->getReceipts(restaurantId, std::move(page));
    }

private:
    std::shared_ptr<ReceiptsRepository> m_repository;
};
