/*
 * Updates a stored printer from a draft; the id is passed separately because a draft holds none,
 * and the draft is moved on.
 */
#pragma once

#include "features/settings/domain/configuration_repository.h"

#include <memory>

class UpdatePrinter {
public:
    explicit UpdatePrinter(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<Unit>> operator()(qint64 id, PrinterDraft draft) const
    {
        return m_repository->updatePrinter(id, std::move(draft));
    }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};
