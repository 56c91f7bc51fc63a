/*
 * Ties the reading of printers to a local store whose ownership it shares; each call reads the
 * store again, with no copy kept here.
 */
#pragma once

#include "features/printing/data/printers_local_data_source.h"

#include <memory>

class LocalStore;

class PrintersLocalDataSourceImpl final : public PrintersLocalDataSource {
public:
    explicit PrintersLocalDataSourceImpl(std::shared_ptr<LocalStore> store) : m_store(std::move(store)) {}

    QCoro::Task<QList<Printer>> readPrinters() override;

private:
    std::shared_ptr<LocalStore> m_store;
};
