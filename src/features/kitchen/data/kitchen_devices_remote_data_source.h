/*
 * Declares the back office's operations on kitchen screens as an interface, with an implementation
 * over ApiClient, so callers can depend on the interface alone. The operations are coroutines, and
 * a failure surfaces when their task is awaited.
 */
#pragma once

#include "features/kitchen/domain/kitchen_device_draft.h"
#include "model/printing/kitchen_device.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

class ApiClient;

// The terminal's kitchen screens on the back office. A status of 400 or
// above throws ServerException with the answer's "error".
class KitchenDevicesRemoteDataSource {
public:
    virtual ~KitchenDevicesRemoteDataSource() = default;
    virtual QCoro::Task<QList<KitchenDevice>> getKitchenDevices(qint64 tpvId) = 0;
    // The draft is taken by value: a coroutine keeps its own copy across the wait, where a
    // reference could outlive the caller's object.
    virtual QCoro::Task<KitchenDevice> createKitchenDevice(KitchenDeviceDraft draft) = 0;
    virtual QCoro::Task<KitchenDevice> updateKitchenDevice(qint64 id, KitchenDeviceDraft draft) = 0;
    virtual QCoro::Task<void> deleteKitchenDevice(qint64 id) = 0;
};

class KitchenDevicesRemoteDataSourceImpl : public KitchenDevicesRemoteDataSource {
public:
    explicit KitchenDevicesRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

    QCoro::Task<QList<KitchenDevice>> getKitchenDevices(qint64 tpvId) override;
    QCoro::Task<KitchenDevice> createKitchenDevice(KitchenDeviceDraft draft) override;
    QCoro::Task<KitchenDevice> updateKitchenDevice(qint64 id, KitchenDeviceDraft draft) override;
    QCoro::Task<void> deleteKitchenDevice(qint64 id) override;

private:
    // Shared ownership keeps the client alive as long as this source.
    std::shared_ptr<ApiClient> m_api;
};
