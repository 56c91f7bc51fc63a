/*
 * Reads the stored printers through the shared repository and returns its task, so a failed read
 * stays inside the Result.
 */
#pragma once

#include "features/settings/domain/configuration_repository.h"

#include <memory>

class GetPrinters {
public:
    explicit GetPrinters(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<QList<Printer>>> operator()() const { return m_repository->getPrinters(); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};
