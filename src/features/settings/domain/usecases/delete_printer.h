/*
 * Asks the repository to delete a printer, passing the terminal's id along so that a lost answer
 * can be settled from its list.
 */
#pragma once

#include "features/settings/domain/configuration_repository.h"

#include <memory>

class DeletePrinter {
public:
    explicit DeletePrinter(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<Unit>> operator()(qint64 id, qint64 tpvId) const
    {
        return m_repository->deletePrinter(id, tpvId);
    }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};
