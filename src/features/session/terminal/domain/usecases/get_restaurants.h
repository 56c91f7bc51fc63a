/*
 * Forwards to the repository's getRestaurants and returns its task unawaited, the list or the
 * failure inside the Result.
 */
#pragma once

#include "features/session/sign_in/domain/auth_repository.h"

#include <memory>

class GetRestaurants {
public:
    explicit GetRestaurants(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<Restaurant>>> operator()() const { return m_repository->getRestaurants(); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
