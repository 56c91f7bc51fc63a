/*
 * Reads closed tickets through a shared ApiClient: searchClosedTickets() posts to the path built
 * by searchPath() and turns each element of the answer into a Receipt.
 */
#pragma once

#include "features/cash_desk/receipts/data/receipts_remote_data_source.h"

#include <memory>

class ApiClient;

class ReceiptsRemoteDataSourceImpl : public ReceiptsRemoteDataSource {
public:
    explicit ReceiptsRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

    QCoro::Task<QList<Receipt>> searchClosedTickets(qint64 restaurantId, QString page) override;

    // The search's path and query for a page.
    static QString searchPath(const QString& page);

private:
    std::shared_ptr<ApiClient> m_api;
};
