/*
 * Keeps the kitchen screens as one list under a single store key. Every change reads the whole
 * list, alters it in memory and writes it back through saveKitchenDevices(). A plain read treats
 * an absent key as an error, while a change starts from an empty list, so the first screen can be
 * added before any list was saved.
 */
#include "features/kitchen/data/kitchen_devices_local_data_source.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "model/records/typed_records.h"

#include <algorithm>

namespace {

// Removes the first entry with the id; false when there is none.
bool removeFirst(QList<KitchenDevice>& devices, qint64 id)
{
    const auto it = std::find_if(devices.begin(), devices.end(), [id](const KitchenDevice& d) { return d.id == id; });
    if (it == devices.end())
        return false;
    devices.erase(it);
    return true;
}

// The stored list for a change; an absent key counts as an empty list.
QCoro::Task<QList<KitchenDevice>> readForChange(LocalStore& store)
{
    const BoxValue value = co_await store.loadLocal(StoreKeys::kitchenDevices);
    if (value.isNull())
        co_return QList<KitchenDevice>{};
    std::optional<QList<KitchenDevice>> devices = storedEntities<KitchenDeviceModel>(value);
    // Throwing stops the change before its write, so a value that cannot be read is not
    // overwritten with a nearly empty list.
    if (!devices)
        throw CacheException(QStringLiteral("Las pantallas de cocina guardadas no son válidas"));
    co_return *devices;
}

} // namespace

QCoro::Task<void> KitchenDevicesLocalDataSourceImpl::saveKitchenDevices(QList<KitchenDevice> devices)
{
    co_await m_store->saveLocal(StoreKeys::kitchenDevices, storedList<KitchenDeviceModel>(devices));
}

QCoro::Task<QList<KitchenDevice>> KitchenDevicesLocalDataSourceImpl::readKitchenDevices()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::kitchenDevices);
    if (value.isNull())
        throw CacheException(QStringLiteral("No hay pantallas de cocina guardadas en este equipo"));
    std::optional<QList<KitchenDevice>> devices = storedEntities<KitchenDeviceModel>(value);
    if (!devices)
        throw CacheException(QStringLiteral("Las pantallas de cocina guardadas no son válidas"));
    co_return *devices;
}

QCoro::Task<void> KitchenDevicesLocalDataSourceImpl::addKitchenDevice(KitchenDevice device)
{
    QList<KitchenDevice> devices = co_await readForChange(*m_store);
    // Taking the old entry out first avoids a second one with the same id: adding 2 to 1, 2, 3
    // leaves 1, 3, 2.
    removeFirst(devices, device.id);
    devices.append(std::move(device));
    co_await saveKitchenDevices(std::move(devices));
}

QCoro::Task<void> KitchenDevicesLocalDataSourceImpl::replaceKitchenDevice(KitchenDevice device)
{
    QList<KitchenDevice> devices = co_await readForChange(*m_store);
    // An unknown id ends here with nothing written, which is the difference from adding.
    if (!removeFirst(devices, device.id))
        co_return;
    devices.append(std::move(device));
    co_await saveKitchenDevices(std::move(devices));
}

QCoro::Task<void> KitchenDevicesLocalDataSourceImpl::removeKitchenDevice(qint64 id)
{
    QList<KitchenDevice> devices = co_await readForChange(*m_store);
    // An absent or empty list is left as it is. Otherwise the list is written back even when the
    // id was not in it.
    if (devices.isEmpty())
        co_return;
    removeFirst(devices, id);
    co_await saveKitchenDevices(std::move(devices));
}
