/*
 * Gets the printing groups through the repository, which fetches them from the server, so this can
 * fail where reading stored printers succeeds.
 */
#pragma once

#include "features/settings/domain/configuration_repository.h"

#include <memory>

class GetPrintingGroups {
public:
    explicit GetPrintingGroups(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<QList<PrintingGroup>>> operator()() const { return m_repository->getPrintingGroups(); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};
