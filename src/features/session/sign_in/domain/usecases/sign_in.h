/*
 * Unpacks the form's credentials into the repository's sign-in call and hands back its result,
 * which carries the user or the failure.
 */
#pragma once

#include "features/session/sign_in/domain/auth_repository.h"
#include "features/session/sign_in/domain/sign_in_credentials.h"

#include <memory>

class SignIn {
public:
    explicit SignIn(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<SessionUser>> operator()(SignInCredentials credentials) const { return m_repository->signIn(credentials.email, credentials.password); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
