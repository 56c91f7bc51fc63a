/*
 * Reads the local copy of the screens through the repository, so unlike the fetching use case it
 * needs no terminal id.
 */
#pragma once

#include "features/kitchen/domain/kitchen_devices_repository.h"

#include <memory>

class GetStoredKitchenDevices {
public:
    explicit GetStoredKitchenDevices(std::shared_ptr<KitchenDevicesRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<QList<KitchenDevice>>> operator()() const { return m_repository->getStoredKitchenDevices(); }

private:
    std::shared_ptr<KitchenDevicesRepository> m_repository;
};
