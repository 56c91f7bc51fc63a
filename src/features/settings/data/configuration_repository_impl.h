/*
 * Declares the repository that answers configuration requests from a local and a remote data
 * source. Failures reach the caller inside the Result, and the methods without a value of their
 * own return Unit.
 */
#pragma once

#include "core/api/unsure_writes.h"
#include "features/settings/data/configuration_local_data_source.h"
#include "features/settings/data/configuration_remote_data_source.h"
#include "features/settings/domain/configuration_repository.h"

#include <memory>

class ConfigurationRepositoryImpl : public ConfigurationRepository {
public:
    /* Both sources must be non-null, as the methods call through them without a check. */
    ConfigurationRepositoryImpl(std::shared_ptr<ConfigurationLocalDataSource> local,
                                std::shared_ptr<ConfigurationRemoteDataSource> remote)
        : m_local(std::move(local)), m_remote(std::move(remote))
    {
    }

    QCoro::Task<Result<std::optional<AppSettings>>> getSettings() override;
    QCoro::Task<Result<Unit>> saveSettings(AppSettings settings) override;
    QCoro::Task<Result<QList<Printer>>> getPrinters() override;
    QCoro::Task<Result<QList<Printer>>> refreshPrinters(qint64 tpvId) override;
    QCoro::Task<Result<QList<PaymentMethod>>> getPaymentMethods() override;
    QCoro::Task<Result<QList<PrintingGroup>>> getPrintingGroups() override;
    QCoro::Task<Result<Unit>> createPrinter(PrinterDraft draft) override;
    QCoro::Task<Result<Unit>> updatePrinter(qint64 id, PrinterDraft draft) override;
    QCoro::Task<Result<Unit>> deletePrinter(qint64 id, qint64 tpvId) override;

private:
    std::shared_ptr<ConfigurationLocalDataSource> m_local;
    std::shared_ptr<ConfigurationRemoteDataSource> m_remote;
    /* Used by createPrinter and deletePrinter, the writes whose outcome can be checked after a
       lost answer. Each copies it into its task, so it has to stay copyable. */
    UnsureWrites m_unsure;
};
