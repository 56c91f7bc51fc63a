/*
 * Reads the stored settings through the repository; a success with an empty optional means none
 * were saved, unlike a failure.
 */
#pragma once

#include "features/settings/domain/configuration_repository.h"

#include <memory>

class GetSettings {
public:
    explicit GetSettings(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<std::optional<AppSettings>>> operator()() const { return m_repository->getSettings(); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};
