#pragma once

#include "features/session/sync/data/sync_local_data_source.h"
#include "model/staff/app_prefs.h"

#include <memory>

class LocalStore;
class PinDigester;

class SyncLocalDataSourceImpl : public SyncLocalDataSource {
public:
    SyncLocalDataSourceImpl(std::shared_ptr<LocalStore> store, std::shared_ptr<PinDigester> digester)
        : m_store(std::move(store)), m_digester(std::move(digester))
    {
    }

    QCoro::Task<void> saveArticles(QList<Article> articles) override;
    QCoro::Task<void> saveCategories(QList<Category> categories) override;
    QCoro::Task<void> saveDeliveryMethods(QList<DeliveryMethod> methods) override;
    QCoro::Task<void> savePrinters(QList<Printer> printers) override;
    QCoro::Task<void> saveEmployees(QList<Employee> employees) override;
    QCoro::Task<void> saveRoles(QList<Role> roles) override;
    QCoro::Task<void> saveRestaurantInPrefs(Restaurant restaurant) override;
    QCoro::Task<void> saveKitchenDevices(QList<KitchenDevice> devices) override;
    QCoro::Task<void> savePaymentMethods(QList<PaymentMethod> methods) override;
    QCoro::Task<void> saveCurrentShift(std::optional<Shift> shift) override;
    QCoro::Task<void> saveAll(TerminalData data) override;

    // An empty list becomes the cash method alone; a list without a method
    // named as the cash method gets it in front.
    static QList<PaymentMethod> withCashMethod(QList<PaymentMethod> methods);

private:
    // The same values with every PIN replaced by its digest.
    QCoro::Task<QList<Employee>> withPinDigests(QList<Employee> employees);
    QCoro::Task<std::optional<Shift>> withPinDigests(std::optional<Shift> shift);

    template <typename R>
    QCoro::Task<void> writeList(QString key, QList<typename R::Entity> entities);
    // The stored terminal choice; none when there is none.
    QCoro::Task<std::optional<AppPrefs>> readPrefs();

    // Writers of values whose PINs are already digests.
    QCoro::Task<void> writeEmployees(QList<Employee> employees);
    QCoro::Task<void> writeCurrentShift(std::optional<Shift> shift);

    std::shared_ptr<LocalStore> m_store;
    std::shared_ptr<PinDigester> m_digester;
};
