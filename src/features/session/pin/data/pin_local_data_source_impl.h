#pragma once

#include "features/session/pin/data/pin_local_data_source.h"

#include <memory>

class LocalStore;
class PinDigester;

// Compares the digest of the typed PIN with the digests the download stored.
class PinLocalDataSourceImpl : public PinLocalDataSource {
public:
    PinLocalDataSourceImpl(std::shared_ptr<LocalStore> store, std::shared_ptr<PinDigester> digester)
        : m_store(std::move(store)), m_digester(std::move(digester))
    {
    }

    QCoro::Task<Employee> findEmployeeByPin(QString pin) override;
    QCoro::Task<bool> employeeHasPermission(QString pin, RolePermission role) override;

private:
    std::shared_ptr<LocalStore> m_store;
    std::shared_ptr<PinDigester> m_digester;
};
