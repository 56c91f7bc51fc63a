/*
 * Wraps five repository operations as small callable objects, so a caller can be given just the
 * ones it needs. Each holds a shared_ptr, so copies of a use case work on the same repository and
 * help keep it alive. Calling one returns the repository's own task, and a failure arrives inside
 * the awaited Result.
 */
#pragma once

#include "features/settings/domain/configuration_repository.h"

#include <memory>

// One use case per repository operation; each forwards its call unchanged.

class GetSettings {
public:
    explicit GetSettings(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    // A success may carry an empty optional: no settings were ever saved, which is not a failure.
    QCoro::Task<Result<std::optional<AppSettings>>> operator()() const { return m_repository->getSettings(); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};

class SaveSettings {
public:
    explicit SaveSettings(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    // The settings travel by value, so the repository's task works on its own copy while the
    // caller goes on.
    QCoro::Task<Result<Unit>> operator()(AppSettings settings) const { return m_repository->saveSettings(settings); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};

class GetPrinters {
public:
    explicit GetPrinters(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<QList<Printer>>> operator()() const { return m_repository->getPrinters(); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};

class GetPaymentMethods {
public:
    explicit GetPaymentMethods(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<QList<PaymentMethod>>> operator()() const { return m_repository->getPaymentMethods(); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};

class GetPrintingGroups {
public:
    explicit GetPrintingGroups(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<QList<PrintingGroup>>> operator()() const { return m_repository->getPrintingGroups(); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};
