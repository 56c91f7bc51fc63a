/*
 * Puts the remote and the local data source behind one repository interface, so its callers deal
 * with neither. Both sources are held by shared pointer, and every operation hands back a task
 * that ends in a Result.
 */
#pragma once

#include "core/api/unsure_writes.h"
#include "features/kitchen/data/kitchen_devices_local_data_source.h"
#include "features/kitchen/data/kitchen_devices_remote_data_source.h"
#include "features/kitchen/domain/kitchen_devices_repository.h"

#include <memory>

class KitchenDevicesRepositoryImpl : public KitchenDevicesRepository {
public:
    KitchenDevicesRepositoryImpl(std::shared_ptr<KitchenDevicesRemoteDataSource> remote,
                                 std::shared_ptr<KitchenDevicesLocalDataSource> local)
        : m_remote(std::move(remote)), m_local(std::move(local))
    {
    }

    QCoro::Task<Result<QList<KitchenDevice>>> getKitchenDevices(qint64 tpvId) override;
    /* The draft is taken by value, so a suspended call does not depend on a variable of the
       caller. */
    QCoro::Task<Result<KitchenDevice>> createKitchenDevice(KitchenDeviceDraft draft) override;
    QCoro::Task<Result<KitchenDevice>> updateKitchenDevice(qint64 id, KitchenDeviceDraft draft) override;
    QCoro::Task<Result<Unit>> deleteKitchenDevice(qint64 id, qint64 tpvId) override;
    QCoro::Task<Result<QList<KitchenDevice>>> getStoredKitchenDevices() override;

private:
    std::shared_ptr<KitchenDevicesRemoteDataSource> m_remote;
    std::shared_ptr<KitchenDevicesLocalDataSource> m_local;
    /* A member, not a local of one call, so what it holds outlasts a single operation. */
    UnsureWrites m_unsure;
};
