#pragma once

#include "features/session/sync/data/sync_remote_data_source.h"

#include <memory>

class ApiClient;
class ApiResponse;

class SyncRemoteDataSourceImpl : public SyncRemoteDataSource {
public:
    explicit SyncRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

    QCoro::Task<ArticleList> fetchArticles(qint64 restaurantId) override;
    QCoro::Task<QList<Category>> fetchCategories() override;
    QCoro::Task<QList<DeliveryMethod>> fetchDeliveryMethods() override;
    QCoro::Task<Restaurant> fetchTerminalRestaurant(qint64 restaurantId) override;
    QCoro::Task<QList<Printer>> fetchTerminalPrinters(qint64 tpvId) override;
    QCoro::Task<Printer> fetchPrinter(qint64 id) override;
    QCoro::Task<QList<KitchenDevice>> fetchKitchenDevices(qint64 tpvId) override;
    QCoro::Task<QList<Employee>> fetchEmployees() override;
    QCoro::Task<std::optional<Shift>> fetchOpenShift(qint64 tpvId) override;
    QCoro::Task<Shift> fetchShiftById(qint64 id) override;
    QCoro::Task<QList<Role>> fetchRoles() override;
    QCoro::Task<QList<PaymentMethod>> fetchPaymentMethods() override;

    // The article search's answer as the download reads it: each element
    // of "data" as an article of the restaurant. Throws like the fetches.
    static QList<Article> readArticles(const ApiResponse& response, qint64 restaurantId);
    // The same answer as the download takes it: the articles in the form
    // the store keeps them, none built when the answer has the usual shape;
    // read as above otherwise. Throws like the fetches.
    static ArticleList decodeArticles(const ApiResponse& response, qint64 restaurantId);

private:
    std::shared_ptr<ApiClient> m_api;
};
