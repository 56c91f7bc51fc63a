#pragma once

#include "core/result/result.h"
#include "features/kitchen/domain/kitchen_device_draft.h"
#include "model/printing/kitchen_device.h"

#include <QCoro/QCoroTask>
#include <QList>

// The kitchen screens of the terminal: kept on the back office, copied into
// the local store after every change the back office accepted.
class KitchenDevicesRepository {
public:
    virtual ~KitchenDevicesRepository() = default;

    // Fetches the terminal's screens, stores them and reads them back.
    virtual QCoro::Task<Result<QList<KitchenDevice>>> getKitchenDevices(qint64 tpvId) = 0;
    virtual QCoro::Task<Result<KitchenDevice>> createKitchenDevice(KitchenDeviceDraft draft) = 0;
    virtual QCoro::Task<Result<KitchenDevice>> updateKitchenDevice(qint64 id, KitchenDeviceDraft draft) = 0;
    // The terminal's list tells whether a delete whose answer was lost was taken.
    virtual QCoro::Task<Result<Unit>> deleteKitchenDevice(qint64 id, qint64 tpvId) = 0;
    // The copy in the local store, which the order messages are routed by.
    virtual QCoro::Task<Result<QList<KitchenDevice>>> getStoredKitchenDevices() = 0;
};
