#pragma once

#include "features/settings/domain/printer_draft.h"
#include "model/printing/printing_group.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

class ApiClient;

// The configuration the back office holds: printing groups and the
// terminal's printers. A refusal throws ServerException with its "error".
class ConfigurationRemoteDataSource {
public:
    virtual ~ConfigurationRemoteDataSource() = default;
    // Every group, each read again in detail for its categories, one request at a time.
    virtual QCoro::Task<QList<PrintingGroup>> fetchPrintingGroups() = 0;
    virtual QCoro::Task<PrintingGroup> fetchPrintingGroup(qint64 id) = 0;
    // The created printer as the back office answers it.
    virtual QCoro::Task<Printer> createPrinter(PrinterDraft draft) = 0;
    // The printer as the draft describes it; the answer is not read.
    virtual QCoro::Task<Printer> updatePrinter(qint64 id, PrinterDraft draft) = 0;
    virtual QCoro::Task<void> deletePrinter(qint64 id) = 0;
    // The ids of the terminal's printers, and one printer as the back office holds it.
    virtual QCoro::Task<QList<qint64>> fetchPrinterIds(qint64 tpvId) = 0;
    virtual QCoro::Task<Printer> fetchPrinter(qint64 id) = 0;
};

class ConfigurationRemoteDataSourceImpl : public ConfigurationRemoteDataSource {
public:
    explicit ConfigurationRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

    QCoro::Task<QList<PrintingGroup>> fetchPrintingGroups() override;
    QCoro::Task<PrintingGroup> fetchPrintingGroup(qint64 id) override;
    QCoro::Task<Printer> createPrinter(PrinterDraft draft) override;
    QCoro::Task<Printer> updatePrinter(qint64 id, PrinterDraft draft) override;
    QCoro::Task<void> deletePrinter(qint64 id) override;
    QCoro::Task<QList<qint64>> fetchPrinterIds(qint64 tpvId) override;
    QCoro::Task<Printer> fetchPrinter(qint64 id) override;

private:
    std::shared_ptr<ApiClient> m_api;
};
