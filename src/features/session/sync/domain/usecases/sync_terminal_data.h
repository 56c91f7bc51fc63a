/*
 * Passes the restaurant and the terminal on to the repository's download and returns its task as
 * it is, without awaiting it.
 */
#pragma once

#include "features/session/sync/domain/sync_repository.h"

#include <memory>

class SyncTerminalData {
public:
    explicit SyncTerminalData(std::shared_ptr<SyncRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Unit>> operator()(qint64 restaurantId, qint64 tpvId)
    {
        return m_repository->downloadTerminalData(restaurantId, tpvId);
    }

private:
    std::shared_ptr<SyncRepository> m_repository;
};
