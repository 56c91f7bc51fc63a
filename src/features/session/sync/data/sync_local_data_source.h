#pragma once

#include "features/session/terminal/domain/terminal_data.h"

#include <QCoro/QCoroTask>

// Writes the downloaded data into the local store, one key per writer.
// Employees' PINs are stored only as their digests.
class SyncLocalDataSource {
public:
    virtual ~SyncLocalDataSource() = default;

    // The catalogue is built from the store when first read.
    virtual QCoro::Task<void> saveArticles(ArticleList articles) = 0;
    virtual QCoro::Task<void> saveCategories(QList<Category> categories) = 0;
    virtual QCoro::Task<void> saveDeliveryMethods(QList<DeliveryMethod> methods) = 0;
    virtual QCoro::Task<void> savePrinters(QList<Printer> printers) = 0;
    virtual QCoro::Task<void> saveEmployees(QList<Employee> employees) = 0;
    virtual QCoro::Task<void> saveRoles(QList<Role> roles) = 0;
    // Only when a terminal choice is stored: its restaurant is replaced.
    virtual QCoro::Task<void> saveRestaurantInPrefs(Restaurant restaurant) = 0;
    virtual QCoro::Task<void> saveKitchenDevices(QList<KitchenDevice> devices) = 0;
    // Keeps a cash method "Efectivo" in the list.
    virtual QCoro::Task<void> savePaymentMethods(QList<PaymentMethod> methods) = 0;
    // Only when a terminal choice is stored: its current shift id, then "shift".
    virtual QCoro::Task<void> saveCurrentShift(std::optional<Shift> shift) = 0;

    // All of the above, in the order of the download's writes.
    virtual QCoro::Task<void> saveAll(TerminalData data) = 0;
};
