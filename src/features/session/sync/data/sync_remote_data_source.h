#pragma once

#include "features/session/terminal/domain/terminal_data.h"

#include <QCoro/QCoroTask>

// The back office's reference data of one restaurant and terminal. Every
// operation throws ServerException with the response's error text when the
// status is 400 or above.
class SyncRemoteDataSource {
public:
    virtual ~SyncRemoteDataSource() = default;

    // The catalogue, encoded as the store keeps it when the answer allows.
    virtual QCoro::Task<ArticleList> fetchArticles(qint64 restaurantId) = 0;
    virtual QCoro::Task<QList<Category>> fetchCategories() = 0;
    virtual QCoro::Task<QList<DeliveryMethod>> fetchDeliveryMethods() = 0;
    virtual QCoro::Task<Restaurant> fetchTerminalRestaurant(qint64 restaurantId) = 0;
    // The terminal's printers, each read on its own, in the terminal's order.
    virtual QCoro::Task<QList<Printer>> fetchTerminalPrinters(qint64 tpvId) = 0;
    virtual QCoro::Task<Printer> fetchPrinter(qint64 id) = 0;
    virtual QCoro::Task<QList<KitchenDevice>> fetchKitchenDevices(qint64 tpvId) = 0;
    virtual QCoro::Task<QList<Employee>> fetchEmployees() = 0;
    // The first open shift of the terminal; none when it has none.
    virtual QCoro::Task<std::optional<Shift>> fetchOpenShift(qint64 tpvId) = 0;
    virtual QCoro::Task<Shift> fetchShiftById(qint64 id) = 0;
    virtual QCoro::Task<QList<Role>> fetchRoles() = 0;
    virtual QCoro::Task<QList<PaymentMethod>> fetchPaymentMethods() = 0;
};
