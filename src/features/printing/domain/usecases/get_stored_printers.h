/*
 * Callable that asks the shared repository for its printers and returns the task as it is, errors
 * included in the Result.
 */
#pragma once

#include "features/printing/domain/printers_repository.h"

#include <memory>

class GetStoredPrinters {
public:
    explicit GetStoredPrinters(std::shared_ptr<PrintersRepository> repository) : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<QList<Printer>>> operator()() const { return m_repository->getPrinters(); }

private:
    std::shared_ptr<PrintersRepository> m_repository;
};
