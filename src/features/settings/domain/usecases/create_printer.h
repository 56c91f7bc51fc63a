/*
 * Hands a printer draft to the repository's create operation and returns its task, with the
 * outcome left in the Result.
 */
#pragma once

#include "features/settings/domain/configuration_repository.h"

#include <memory>

class CreatePrinter {
public:
    explicit CreatePrinter(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<Unit>> operator()(PrinterDraft draft) const { return m_repository->createPrinter(std::move(draft)); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};
