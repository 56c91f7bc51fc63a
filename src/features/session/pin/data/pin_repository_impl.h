/*
 * Declares the repository that answers PIN lookups and permission checks from the local data
 * source.
 */
#pragma once

#include "features/session/pin/data/pin_local_data_source.h"
#include "features/session/pin/domain/pin_repository.h"

#include <memory>

class PinRepositoryImpl : public PinRepository {
public:
    /* Message of the failure for a PIN that is known but whose employee lacks the permission. */
    static inline const QString kNoPermission = QStringLiteral("Usuario sin permiso");

    explicit PinRepositoryImpl(std::shared_ptr<PinLocalDataSource> local) : m_local(std::move(local)) {}

    QCoro::Task<Result<Employee>> findEmployeeByPin(QString pin) override;
    QCoro::Task<Result<bool>> hasPermission(QString pin, RolePermission role) override;

private:
    std::shared_ptr<PinLocalDataSource> m_local;
};
