#pragma once

#include "model/printing/kitchen_device.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

class LocalStore;

// The copy of the kitchen screens in the local store ("kitchenDevices").
// Reading throws CacheException when the key is absent or holds another kind.
class KitchenDevicesLocalDataSource {
public:
    virtual ~KitchenDevicesLocalDataSource() = default;
    virtual QCoro::Task<void> saveKitchenDevices(QList<KitchenDevice> devices) = 0;
    virtual QCoro::Task<QList<KitchenDevice>> readKitchenDevices() = 0;
    // Puts the device at the end, in place of an entry with its id.
    virtual QCoro::Task<void> addKitchenDevice(KitchenDevice device) = 0;
    // The same, only when an entry with its id is stored.
    virtual QCoro::Task<void> replaceKitchenDevice(KitchenDevice device) = 0;
    virtual QCoro::Task<void> removeKitchenDevice(qint64 id) = 0;
};

class KitchenDevicesLocalDataSourceImpl : public KitchenDevicesLocalDataSource {
public:
    explicit KitchenDevicesLocalDataSourceImpl(std::shared_ptr<LocalStore> store) : m_store(std::move(store)) {}

    QCoro::Task<void> saveKitchenDevices(QList<KitchenDevice> devices) override;
    QCoro::Task<QList<KitchenDevice>> readKitchenDevices() override;
    QCoro::Task<void> addKitchenDevice(KitchenDevice device) override;
    QCoro::Task<void> replaceKitchenDevice(KitchenDevice device) override;
    QCoro::Task<void> removeKitchenDevice(qint64 id) override;

private:
    std::shared_ptr<LocalStore> m_store;
};
