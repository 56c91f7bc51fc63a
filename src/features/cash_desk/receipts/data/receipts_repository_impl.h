#pragma once

#include "features/cash_desk/receipts/data/receipts_remote_data_source.h"
#include "features/cash_desk/receipts/domain/receipts_repository.h"

#include <memory>

class ReceiptsRepositoryImpl : public ReceiptsRepository {
public:
    explicit ReceiptsRepositoryImpl(std::shared_ptr<ReceiptsRemoteDataSource> remote) : m_remote(std::move(remote)) {}

    // A refusal is a ServerFailure with its text; any other error (no
    // connection, a body that is not a page) ends as a failure too, so the
    // list never stays loading.
    QCoro::Task<Result<QList<Receipt>>> getReceipts(qint64 restaurantId, QString page) override;

private:
    std::shared_ptr<ReceiptsRemoteDataSource> m_remote;
};
