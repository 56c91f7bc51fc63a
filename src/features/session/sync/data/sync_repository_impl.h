/*
 * Joins a remote and a local data source into the repository that downloads a terminal's data. The
 * employee filter is a public static function of its arguments alone, so it can be called without
 * a repository or a network.
 */
#pragma once

#include "features/session/sync/data/sync_local_data_source.h"
#include "features/session/sync/data/sync_remote_data_source.h"
#include "features/session/sync/domain/sync_repository.h"

#include <memory>

class SyncRepositoryImpl : public SyncRepository {
public:
    SyncRepositoryImpl(std::shared_ptr<SyncRemoteDataSource> remote, std::shared_ptr<SyncLocalDataSource> local)
        : m_remote(std::move(remote)), m_local(std::move(local))
    {
    }

    QCoro::Task<Result<Unit>> downloadTerminalData(qint64 restaurantId, qint64 tpvId) override;

    // The employees allowed in the restaurant, in order, each with its role joined in.
    static QList<Employee> allowedWithRoles(const QList<Employee>& employees, qint64 restaurantId,
                                            const QList<Role>& roles);

private:
    // Static, with the sources passed by value: the suspended coroutine uses nothing of this
    // object.
    static QCoro::Task<Unit> download(std::shared_ptr<SyncRemoteDataSource> remote,
                                      std::shared_ptr<SyncLocalDataSource> local, qint64 restaurantId,
                                      qint64 tpvId);

    std::shared_ptr<SyncRemoteDataSource> m_remote;
    std::shared_ptr<SyncLocalDataSource> m_local;
};
