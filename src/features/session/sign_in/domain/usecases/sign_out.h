/*
 * Hands the terminal's id to the repository, which releases it on the server before forgetting the
 * local session.
 */
#pragma once

#include "features/session/sign_in/domain/auth_repository.h"

#include <memory>

class SignOut {
public:
    explicit SignOut(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Unit>> operator()(qint64 tpvId) const { return m_repository->signOutTerminal(tpvId); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
