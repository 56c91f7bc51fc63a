/*
 * Use case object that signs in by PIN, handing on the repository's employee or failure as it is.
 */
#pragma once

#include "features/session/pin/domain/pin_repository.h"

#include <memory>

class LoginWithPin {
public:
    explicit LoginWithPin(std::shared_ptr<PinRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Employee>> operator()(QString pin) { return m_repository->findEmployeeByPin(std::move(pin)); }

private:
    std::shared_ptr<PinRepository> m_repository;
};
