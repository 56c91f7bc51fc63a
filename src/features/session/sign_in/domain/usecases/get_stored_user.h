/*
 * Asks the repository for the user kept on this terminal; a success without a user means that none
 * is stored.
 */
#pragma once

#include "features/session/sign_in/domain/auth_repository.h"

#include <memory>

class GetStoredUser {
public:
    explicit GetStoredUser(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<std::optional<SessionUser>>> operator()() const { return m_repository->getStoredUser(); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
