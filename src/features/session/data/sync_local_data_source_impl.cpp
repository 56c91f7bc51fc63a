/*
 * Writes the downloaded terminal data to the LocalStore, converting the entities to a BoxValue
 * through their models. PINs are replaced by digests before storage: saveEmployees() and
 * saveCurrentShift() digest first and leave the writing to writeEmployees() and
 * writeCurrentShift(), while saveAll() digests up front and calls those two directly. The
 * restaurant and the current shift id are parts of the stored app prefs, which are read, changed
 * and written back.
 */
#include "features/session/data/sync_local_data_source_impl.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/security/pin_digester.h"
#include "model/records/typed_records.h"

QCoro::Task<void> SyncLocalDataSourceImpl::saveArticles(QList<Article> articles)
{
    const BoxValue value = storedList<ArticleModel>(articles);
    co_await m_store->saveLocal(StoreKeys::articles, value);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveCategories(QList<Category> categories)
{
    const BoxValue value = storedList<CategoryModel>(categories);
    co_await m_store->saveLocal(StoreKeys::categories, value);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveDeliveryMethods(QList<DeliveryMethod> methods)
{
    const BoxValue value = storedList<DeliveryMethodModel>(methods);
    co_await m_store->saveLocal(StoreKeys::deliveryMethods, value);
}

QCoro::Task<void> SyncLocalDataSourceImpl::savePrinters(QList<Printer> printers)
{
    const BoxValue value = storedList<PrinterModel>(printers);
    co_await m_store->saveLocal(StoreKeys::printers, value);
}

// Expects plain PINs: a list that already holds digests would be digested again, and typed PINs
// would no longer match.
QCoro::Task<void> SyncLocalDataSourceImpl::saveEmployees(QList<Employee> employees)
{
    QList<Employee> digested = co_await withPinDigests(std::move(employees));
    co_await writeEmployees(std::move(digested));
}

QCoro::Task<void> SyncLocalDataSourceImpl::writeEmployees(QList<Employee> employees)
{
    const BoxValue value = storedList<EmployeeModel>(employees);
    co_await m_store->saveLocal(StoreKeys::employees, value);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveRoles(QList<Role> roles)
{
    const BoxValue value = storedList<RoleModel>(roles);
    co_await m_store->saveLocal(StoreKeys::roles, value);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveRestaurantInPrefs(Restaurant restaurant)
{
    // Starts from the stored prefs, because the restaurant is one part of a record that also holds
    // the TPV. Without stored prefs there is nothing to update and no record is created.
    const BoxValue stored = co_await m_store->loadLocal(StoreKeys::appPrefs);
    const std::optional<AppPrefs> prefs = storedEntity<AppPrefsModel>(stored);
    if (!prefs)
        co_return;
    const BoxValue value = storedValue<AppPrefsModel>(prefs->withRestaurant(restaurant));
    co_await m_store->saveLocal(StoreKeys::appPrefs, value);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveKitchenDevices(QList<KitchenDevice> devices)
{
    const BoxValue value = storedList<KitchenDeviceModel>(devices);
    co_await m_store->saveLocal(StoreKeys::kitchenDevices, value);
}

// Makes sure that cash is among the methods, comparing names exactly. A list with only "Tarjeta"
// becomes cash with id 1 followed by "Tarjeta"; an empty list becomes cash alone; a list that has
// cash is returned as it came.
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
    const BoxValue value = storedList<PaymentMethodModel>(withCashMethod(std::move(methods)));
    co_await m_store->saveLocal(StoreKeys::paymentMethods, value);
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
    // Id 0 stands for no shift: a shift with id 57 puts 57 in the prefs, an empty optional puts 0.
    const AppPrefs updated = prefs->withTpv(prefs->tpv.withCurrentShiftId(shift ? shift->id : 0));
    const BoxValue prefsValue = storedValue<AppPrefsModel>(updated);
    co_await m_store->saveLocal(StoreKeys::appPrefs, prefsValue);
    // Arguments are built before co_await: GCC 12 mishandles conditional
    // and lambda temporaries inside a co_await expression.
    BoxValue shiftValue;
    // Without a shift the default BoxValue is saved all the same, so that an earlier shift does
    // not remain under the key.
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
    // Not saveEmployees(), which would digest the digests a second time; the same holds for
    // writeCurrentShift() below.
    co_await writeEmployees(std::move(employees));
    co_await saveRoles(std::move(data.roles));
    // This step and writeCurrentShift() both read, change and rewrite the app prefs. Awaiting them
    // in turn lets the later one start from the earlier one's result; run side by side, one change
    // could overwrite the other.
    co_await saveRestaurantInPrefs(std::move(data.restaurant));
    co_await saveKitchenDevices(std::move(data.kitchenDevices));
    co_await savePaymentMethods(std::move(data.paymentMethods));
    co_await writeCurrentShift(std::move(shift));
}

// Works on its own copy of the list and awaits the digests one by one, keeping the employees in
// order.
QCoro::Task<QList<Employee>> SyncLocalDataSourceImpl::withPinDigests(QList<Employee> employees)
{
    for (Employee& employee : employees)
        employee.pin = co_await m_digester->digest(employee.pin);
    co_return employees;
}

QCoro::Task<std::optional<Shift>> SyncLocalDataSourceImpl::withPinDigests(std::optional<Shift> shift)
{
    // A shift can carry two PINs, that of employee and that of the optional employeeClosed, and
    // both must be digested. An empty shift passes through without a call to the digester.
    if (shift) {
        shift->employee.pin = co_await m_digester->digest(shift->employee.pin);
        if (shift->employeeClosed)
            shift->employeeClosed->pin = co_await m_digester->digest(shift->employeeClosed->pin);
    }
    co_return shift;
}
