/*
 * Offers the stored printers to the domain as a Result, leaving the reading to a data source that
 * it shares ownership of.
 */
#pragma once

#include "features/printing/data/printers_local_data_source.h"
#include "features/printing/domain/printers_repository.h"

#include <memory>

class PrintersRepositoryImpl final : public PrintersRepository {
public:
    explicit PrintersRepositoryImpl(std::shared_ptr<PrintersLocalDataSource> local) : m_local(std::move(local)) {}

    QCoro::Task<Result<QList<Printer>>> getPrinters() override;

private:
    std::shared_ptr<PrintersLocalDataSource> m_local;
};
