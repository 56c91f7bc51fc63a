/*
 * Forwards a delete to the repository. Both ids are qint64, so the compiler accepts them swapped:
 * the screen's comes first, then the terminal's.
 */
#pragma once

#include "features/kitchen/domain/kitchen_devices_repository.h"

#include <memory>

class DeleteKitchenDevice {
public:
    explicit DeleteKitchenDevice(std::shared_ptr<KitchenDevicesRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<Unit>> operator()(qint64 id, qint64 tpvId) const
    {
        return m_repository->deleteKitchenDevice(id, tpvId);
    }

private:
    std::shared_ptr<KitchenDevicesRepository> m_repository;
};
