/*
 * Runs the repository's silent sign-in, which uses the stored credentials and therefore takes no
 * arguments from the caller.
 */
#pragma once

#include "features/session/sign_in/domain/auth_repository.h"

#include <memory>

class RestoreSession {
public:
    explicit RestoreSession(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<SessionUser>> operator()() const { return m_repository->restoreSession(); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
