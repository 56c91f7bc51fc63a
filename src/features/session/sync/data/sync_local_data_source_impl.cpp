#include "features/session/sync/data/sync_local_data_source_impl.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/security/pin_digester.h"
#include "model/records/typed_records.h"

template <typename R>
QCoro::Task<void> SyncLocalDataSourceImpl::writeList(QString key, QList<typename R::Entity> entities)
{
    const BoxValue value = storedList<R>(entities);
    co_await m_store->saveLocal(key, value);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveArticles(QList<Article> articles)
{
    return writeList<ArticleModel>(StoreKeys::articles, std::move(articles));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveCategories(QList<Category> categories)
{
    return writeList<CategoryModel>(StoreKeys::categories, std::move(categories));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveDeliveryMethods(QList<DeliveryMethod> methods)
{
    return writeList<DeliveryMethodModel>(StoreKeys::deliveryMethods, std::move(methods));
}

QCoro::Task<void> SyncLocalDataSourceImpl::savePrinters(QList<Printer> printers)
{
    return writeList<PrinterModel>(StoreKeys::printers, std::move(printers));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveEmployees(QList<Employee> employees)
{
    QList<Employee> digested = co_await withPinDigests(std::move(employees));
    co_await writeEmployees(std::move(digested));
}

QCoro::Task<void> SyncLocalDataSourceImpl::writeEmployees(QList<Employee> employees)
{
    return writeList<EmployeeModel>(StoreKeys::employees, std::move(employees));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveRoles(QList<Role> roles)
{
    return writeList<RoleModel>(StoreKeys::roles, std::move(roles));
}

QCoro::Task<std::optional<AppPrefs>> SyncLocalDataSourceImpl::readPrefs()
{
    const BoxValue stored = co_await m_store->loadLocal(StoreKeys::appPrefs);
    co_return storedEntity<AppPrefsModel>(stored);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveRestaurantInPrefs(Restaurant restaurant)
{
    const std::optional<AppPrefs> prefs = co_await readPrefs();
    if (!prefs)
        co_return;
    const BoxValue value = storedValue<AppPrefsModel>(prefs->withRestaurant(restaurant));
    co_await m_store->saveLocal(StoreKeys::appPrefs, value);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveKitchenDevices(QList<KitchenDevice> devices)
{
    return writeList<KitchenDeviceModel>(StoreKeys::kitchenDevices, std::move(devices));
}

QList<PaymentMethod> SyncLocalDataSourceImpl::withCashMethod(QList<PaymentMethod> methods)
{
    const bool hasCash = std::any_of(methods.cbegin(), methods.cend(),
                                     [](const PaymentMethod& method) { return PaymentMethod::isCashName(method.name); });
    if (!hasCash)
        methods.prepend(PaymentMethod::cash());
    return methods;
}

QCoro::Task<void> SyncLocalDataSourceImpl::savePaymentMethods(QList<PaymentMethod> methods)
{
    return writeList<PaymentMethodModel>(StoreKeys::paymentMethods, withCashMethod(std::move(methods)));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveCurrentShift(std::optional<Shift> shift)
{
    std::optional<Shift> digested = co_await withPinDigests(std::move(shift));
    co_await writeCurrentShift(std::move(digested));
}

QCoro::Task<void> SyncLocalDataSourceImpl::writeCurrentShift(std::optional<Shift> shift)
{
    const std::optional<AppPrefs> prefs = co_await readPrefs();
    if (!prefs)
        co_return; // no terminal chosen: "shift" keeps what it held
    const AppPrefs updated = prefs->withTpv(prefs->tpv.withCurrentShiftId(shift ? shift->id : 0));
    const BoxValue prefsValue = storedValue<AppPrefsModel>(updated);
    co_await m_store->saveLocal(StoreKeys::appPrefs, prefsValue);
    // Arguments are built before co_await: GCC 12 mishandles conditional
    // and lambda temporaries inside a co_await expression.
    BoxValue shiftValue;
    if (shift)
        shiftValue = storedValue<ShiftModel>(*shift);
    co_await m_store->saveLocal(StoreKeys::shift, shiftValue);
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
