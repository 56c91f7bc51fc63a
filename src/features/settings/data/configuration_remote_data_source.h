#pragma once

#include "model/printing/printing_group.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

class ApiClient;

// The configuration the back office holds: printing groups.
class ConfigurationRemoteDataSource {
public:
    virtual ~ConfigurationRemoteDataSource() = default;
    // Every group, each read again in detail for its categories, one request at a time.
    virtual QCoro::Task<QList<PrintingGroup>> fetchPrintingGroups() = 0;
    virtual QCoro::Task<PrintingGroup> fetchPrintingGroup(qint64 id) = 0;
};

class ConfigurationRemoteDataSourceImpl : public ConfigurationRemoteDataSource {
public:
    explicit ConfigurationRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

    QCoro::Task<QList<PrintingGroup>> fetchPrintingGroups() override;
    QCoro::Task<PrintingGroup> fetchPrintingGroup(qint64 id) override;

private:
    std::shared_ptr<ApiClient> m_api;
};
