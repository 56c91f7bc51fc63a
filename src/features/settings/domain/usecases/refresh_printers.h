/*
 * Replaces the stored printers with the back office's list for one terminal and yields the list
 * read back, in one repository call.
 */
#pragma once

#include "features/settings/domain/configuration_repository.h"

#include <memory>

class RefreshPrinters {
public:
    explicit RefreshPrinters(std::shared_ptr<ConfigurationRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<QList<Printer>>> operator()(qint64 tpvId) const { return m_repository->refreshPrinters(tpvId); }

private:
    std::shared_ptr<ConfigurationRepository> m_repository;
};
