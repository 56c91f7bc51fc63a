/*
 * Hands the chosen preferences and the user to the repository's selectTerminal. Both are taken by
 * value and moved on, so the caller's copies stay untouched.
 */
#pragma once

#include "features/session/sign_in/domain/auth_repository.h"

#include <memory>

class SelectTerminal {
public:
    explicit SelectTerminal(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<AppPrefs>> operator()(AppPrefs prefs, SessionUser user) const { return m_repository->selectTerminal(std::move(prefs), std::move(user)); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
