#include "features/kitchen/data/kitchen_devices_repository_impl.h"

#include "core/result/catch_pattern.h"

#include <QDebug>

// Each guarded task is returned, never built inside a co_await expression:
// GCC 12 destroys a temporary lambda there twice.

namespace {

// Brings the local copy in step after the back office accepted a change.
// The change stands even when the copy cannot be written: the screens' list
// is read again from the server right after, and that rewrites the copy.
QCoro::Task<void> keepLocalCopy(QCoro::Task<void> change)
{
    try {
        co_await std::move(change);
    } catch (...) {
        qWarning().noquote() << "No se pudo actualizar la copia local de las pantallas de cocina:"
                             << errorText(std::current_exception());
    }
}

} // namespace

QCoro::Task<Result<QList<KitchenDevice>>> KitchenDevicesRepositoryImpl::getKitchenDevices(qint64 tpvId)
{
    return guardedAsync<QList<KitchenDevice>>(
        CatchPattern::S, [remote = m_remote, local = m_local, tpvId]() -> QCoro::Task<QList<KitchenDevice>> {
            QList<KitchenDevice> devices = co_await remote->getKitchenDevices(tpvId);
            co_await local->saveKitchenDevices(std::move(devices));
            co_return co_await local->readKitchenDevices();
        });
}

// After a lost answer, a screen of the terminal the back office did not list
// before, with the draft's name and address, is the one created.
QCoro::Task<Result<KitchenDevice>> KitchenDevicesRepositoryImpl::createKitchenDevice(KitchenDeviceDraft draft)
{
    UnsureWrites::Addition<KitchenDevice> write{
        QStringLiteral("POST /screen-devices %1 %2 %3").arg(draft.tpvId).arg(draft.name, draft.address),
        [remote = m_remote, draft] { return remote->createKitchenDevice(draft); },
        [remote = m_remote, tpvId = draft.tpvId]() -> QCoro::Task<QSet<qint64>> {
            QSet<qint64> ids;
            for (const KitchenDevice& device : co_await remote->getKitchenDevices(tpvId))
                ids.insert(device.id);
            co_return ids;
        },
        [remote = m_remote, draft](QSet<qint64> before) -> QCoro::Task<std::optional<KitchenDevice>> {
            for (const KitchenDevice& device : co_await remote->getKitchenDevices(draft.tpvId)) {
                if (!before.contains(device.id) && device.name == draft.name && device.idDevice == draft.address)
                    co_return device;
            }
            co_return std::nullopt;
        }};
    return guardedAsync<KitchenDevice>(CatchPattern::S, [unsure = m_unsure, local = m_local,
                                                         write = std::move(write)]() mutable -> QCoro::Task<KitchenDevice> {
        KitchenDevice device = co_await unsure.add(std::move(write));
        QCoro::Task<void> keep = keepLocalCopy(local->addKitchenDevice(device));
        co_await std::move(keep);
        co_return device;
    });
}

QCoro::Task<Result<KitchenDevice>> KitchenDevicesRepositoryImpl::updateKitchenDevice(qint64 id, KitchenDeviceDraft draft)
{
    return guardedAsync<KitchenDevice>(
        CatchPattern::S, [remote = m_remote, local = m_local, id, draft]() -> QCoro::Task<KitchenDevice> {
            KitchenDevice device = co_await remote->updateKitchenDevice(id, draft);
            QCoro::Task<void> keep = keepLocalCopy(local->replaceKitchenDevice(device));
            co_await std::move(keep);
            co_return device;
        });
}

// After a lost answer the screen went when the terminal's list no longer holds it.
QCoro::Task<Result<Unit>> KitchenDevicesRepositoryImpl::deleteKitchenDevice(qint64 id, qint64 tpvId)
{
    UnsureWrites::Removal removal{
        QStringLiteral("DELETE /screen-devices/%1").arg(id),
        [remote = m_remote, id] { return remote->deleteKitchenDevice(id); },
        [remote = m_remote, id, tpvId]() -> QCoro::Task<bool> {
            for (const KitchenDevice& device : co_await remote->getKitchenDevices(tpvId)) {
                if (device.id == id)
                    co_return true;
            }
            co_return false;
        }};
    return guardedAsync<Unit>(CatchPattern::S, [unsure = m_unsure, local = m_local, id,
                                                removal = std::move(removal)]() mutable -> QCoro::Task<Unit> {
        co_await unsure.remove(std::move(removal));
        QCoro::Task<void> keep = keepLocalCopy(local->removeKitchenDevice(id));
        co_await std::move(keep);
        co_return Unit{};
    });
}

QCoro::Task<Result<QList<KitchenDevice>>> KitchenDevicesRepositoryImpl::getStoredKitchenDevices()
{
    return guardedAsync<QList<KitchenDevice>>(CatchPattern::AP, [local = m_local] { return local->readKitchenDevices(); });
}
