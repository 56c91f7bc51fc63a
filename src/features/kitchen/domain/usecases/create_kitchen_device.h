/*
 * Moves a new screen's draft on to the repository and returns its task unchanged, so the caller
 * awaits the created device or the failure directly.
 */
#pragma once

#include "features/kitchen/domain/kitchen_devices_repository.h"

#include <memory>

class CreateKitchenDevice {
public:
    explicit CreateKitchenDevice(std::shared_ptr<KitchenDevicesRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<KitchenDevice>> operator()(KitchenDeviceDraft draft) const { return m_repository->createKitchenDevice(std::move(draft)); }

private:
    std::shared_ptr<KitchenDevicesRepository> m_repository;
};
