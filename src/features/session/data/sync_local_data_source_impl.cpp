#include "features/session/data/sync_local_data_source_impl.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/security/pin_digester.h"
#include "model/records/typed_records.h"

QCoro::Task<void> SyncLocalDataSourceImpl::saveArticles(QList<Article> articles)
{
    co_await m_store->saveLocal(StoreKeys::articles, storedList<ArticleModel>(articles));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveCategories(QList<Category> categories)
{
    co_await m_store->saveLocal(StoreKeys::categories, storedList<CategoryModel>(categories));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveDeliveryMethods(QList<DeliveryMethod> methods)
{
    co_await m_store->saveLocal(StoreKeys::deliveryMethods, storedList<DeliveryMethodModel>(methods));
}

QCoro::Task<void> SyncLocalDataSourceImpl::savePrinters(QList<Printer> printers)
{
    co_await m_store->saveLocal(StoreKeys::printers, storedList<PrinterModel>(printers));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveEmployees(QList<Employee> employees)
{
    QList<Employee> digested = co_await withPinDigests(std::move(employees));
    co_await writeEmployees(std::move(digested));
}

QCoro::Task<void> SyncLocalDataSourceImpl::writeEmployees(QList<Employee> employees)
{
    co_await m_store->saveLocal(StoreKeys::employees, storedList<EmployeeModel>(employees));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveRoles(QList<Role> roles)
{
    co_await m_store->saveLocal(StoreKeys::roles, storedList<RoleModel>(roles));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveRestaurantInPrefs(Restaurant restaurant)
{
    const BoxValue stored = co_await m_store->loadLocal(StoreKeys::appPrefs);
    const std::optional<AppPrefs> prefs = storedEntity<AppPrefsModel>(stored);
    if (prefs)
        co_await m_store->saveLocal(StoreKeys::appPrefs,
                                    storedValue<AppPrefsModel>(prefs->withRestaurant(restaurant)));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveKitchenDevices(QList<KitchenDevice> devices)
{
    co_await m_store->saveLocal(StoreKeys::kitchenDevices, storedList<KitchenDeviceModel>(devices));
}

QList<PaymentMethod> SyncLocalDataSourceImpl::withCashMethod(QList<PaymentMethod> methods)
{
    const bool hasCash = std::any_of(methods.cbegin(), methods.cend(),
                                     [](const PaymentMethod& method) { return method.name == kCashName; });
    if (!hasCash)
        methods.prepend(PaymentMethod{1, kCashName});
    return methods;
}

QCoro::Task<void> SyncLocalDataSourceImpl::savePaymentMethods(QList<PaymentMethod> methods)
{
    co_await m_store->saveLocal(StoreKeys::paymentMethods,
                                storedList<PaymentMethodModel>(withCashMethod(std::move(methods))));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveCurrentShift(std::optional<Shift> shift)
{
    std::optional<Shift> digested = co_await withPinDigests(std::move(shift));
    co_await writeCurrentShift(std::move(digested));
}

QCoro::Task<void> SyncLocalDataSourceImpl::writeCurrentShift(std::optional<Shift> shift)
{
    const BoxValue stored = co_await m_store->loadLocal(StoreKeys::appPrefs);
    const std::optional<AppPrefs> prefs = storedEntity<AppPrefsModel>(stored);
    if (!prefs)
        co_return; // no terminal chosen: "shift" keeps what it held
    const AppPrefs updated = prefs->withTpv(prefs->tpv.withCurrentShiftId(shift ? shift->id : 0));
    co_await m_store->saveLocal(StoreKeys::appPrefs, storedValue<AppPrefsModel>(updated));
    co_await m_store->saveLocal(StoreKeys::shift, shift ? storedValue<ShiftModel>(*shift) : BoxValue());
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveAll(TerminalData data)
{
    // The digests come first: a credential store that cannot give the salt
    // stops the download before anything is written.
    QList<Employee> employees = co_await withPinDigests(std::move(data.employees));
    std::optional<Shift> shift = co_await withPinDigests(std::move(data.shift));

    co_await saveArticles(std::move(data.articles));
    co_await saveCategories(std::move(data.categories));
    co_await saveDeliveryMethods(std::move(data.deliveryMethods));
    co_await savePrinters(std::move(data.printers));
    co_await writeEmployees(std::move(employees));
    co_await saveRoles(std::move(data.roles));
    co_await saveRestaurantInPrefs(std::move(data.restaurant));
    co_await saveKitchenDevices(std::move(data.kitchenDevices));
    co_await savePaymentMethods(std::move(data.paymentMethods));
    co_await writeCurrentShift(std::move(shift));
}

QCoro::Task<QList<Employee>> SyncLocalDataSourceImpl::withPinDigests(QList<Employee> employees)
{
    for (Employee& employee : employees)
        employee.pin = co_await m_digester->digest(employee.pin);
    co_return employees;
}

QCoro::Task<std::optional<Shift>> SyncLocalDataSourceImpl::withPinDigests(std::optional<Shift> shift)
{
    if (shift) {
        shift->employee.pin = co_await m_digester->digest(shift->employee.pin);
        if (shift->employeeClosed)
            shift->employeeClosed->pin = co_await m_digester->digest(shift->employeeClosed->pin);
    }
    co_return shift;
}
