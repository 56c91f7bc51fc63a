/*
 * Asks the repository for a terminal's screens by way of the back office; for the local copy alone
 * there is a separate use case.
 */
#pragma once

#include "features/kitchen/domain/kitchen_devices_repository.h"

#include <memory>

class GetKitchenDevices {
public:
    explicit GetKitchenDevices(std::shared_ptr<KitchenDevicesRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<QList<KitchenDevice>>> operator()(qint64 tpvId) const { return m_repository->getKitchenDevices(tpvId); }

private:
    std::shared_ptr<KitchenDevicesRepository> m_repository;
};
