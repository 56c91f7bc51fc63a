/*
 * Forwards to the repository's getAppPrefs and returns its task unawaited; a failure reaches the
 * caller inside the Result.
 */
#pragma once

#include "features/session/sign_in/domain/auth_repository.h"

#include <memory>

class GetAppPrefs {
public:
    explicit GetAppPrefs(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<AppPrefs>> operator()() const { return m_repository->getAppPrefs(); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
