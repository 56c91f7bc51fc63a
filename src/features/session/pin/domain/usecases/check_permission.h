/*
 * Use case object that checks a PIN for a permission; it returns the repository's task directly
 * and adds no rule.
 */
#pragma once

#include "features/session/pin/domain/pin_repository.h"

#include <memory>

class CheckPermission {
public:
    explicit CheckPermission(std::shared_ptr<PinRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<bool>> operator()(QString pin, RolePermission role)
    {
        return m_repository->hasPermission(std::move(pin), role);
    }

private:
    std::shared_ptr<PinRepository> m_repository;
};
