/*
 * Passes the settings to the repository by value, so the caller may change its own copy while the
 * save is running.
 */
#pragma once

#include "features/settings/domain/configuration_repository.h"

#include <memory>

class SaveSettings {
public:
    explicit SaveSettings(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<Unit>> operator()(AppSettings settings) const { return m_repository->saveSettings(settings); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};
