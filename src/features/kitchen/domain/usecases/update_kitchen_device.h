/*
 * Takes the screen's id beside the draft, which has no id field of its own, and returns the
 * repository's task for the updated device.
 */
#pragma once

#include "features/kitchen/domain/kitchen_devices_repository.h"

#include <memory>

class UpdateKitchenDevice {
public:
    explicit UpdateKitchenDevice(std::shared_ptr<KitchenDevicesRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<Result<KitchenDevice>> operator()(qint64 id, KitchenDeviceDraft draft) const
    {
        return m_repository->updateKitchenDevice(id, std::move(draft));
    }

private:
    std::shared_ptr<KitchenDevicesRepository> m_repository;
};
