/*
 * Forwards to the repository's getAvailableTpvs and returns its task unawaited, the list or the
 * failure inside the Result.
 */
#pragma once

#include "features/session/sign_in/domain/auth_repository.h"

#include <memory>

class GetAvailableTpvs {
public:
    explicit GetAvailableTpvs(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<Tpv>>> operator()() const { return m_repository->getAvailableTpvs(); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
