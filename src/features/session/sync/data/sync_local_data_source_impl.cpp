#include "features/session/sync/data/sync_local_data_source_impl.h"

#include "core/concurrency/run_off_thread.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/security/pin_digester.h"
#include "model/records/typed_records.h"

namespace {

using ListWrite = SyncLocalDataSourceImpl::ListWrite;

template <typename R>
ListWrite listWrite(const QString& key, const QList<typename R::Entity>& entities, bool downloadOnly)
{
    ListWrite list{key, storedList<R>(entities), std::nullopt, {}, false};
    if (downloadOnly)
        list.digest = DownloadDigests::of(list.value);
    return list;
}

// The download's catalogue, its digest taken over the bytes the store writes.
ListWrite articlesWrite(const ArticleList& articles)
{
    return ListWrite{StoreKeys::articles, BoxValue(), articles, DownloadDigests::ofEncoded(articles.encoded()), false};
}

// On the worker too: freeing a large catalogue would hold up the event loop.
void dropUnchanged(QList<ListWrite>& lists, const DownloadDigests::Map& stored)
{
    for (ListWrite& list : lists) {
        if (!list.digest.isEmpty() && stored.value(list.key) == list.digest) {
            list.unchanged = true;
            list.value = BoxValue();
            list.articles.reset();
        }
    }
}

QList<const ListWrite*> pointersTo(const QList<ListWrite>& lists, const QList<ListWrite>& more = {})
{
    QList<const ListWrite*> all;
    for (const QList<ListWrite>* group : {&lists, &more}) {
        for (const ListWrite& list : *group)
            all.append(&list);
    }
    return all;
}

} // namespace

template <typename R>
QCoro::Task<void> SyncLocalDataSourceImpl::saveList(QString key, QList<typename R::Entity> entities, bool downloadOnly)
{
    return saveOne([key = std::move(key), entities = std::move(entities), downloadOnly] {
        return listWrite<R>(key, entities, downloadOnly);
    });
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveOne(std::function<ListWrite()> build)
{
    const TurnQueue::Turn turn = co_await m_turns.take();
    const DownloadDigests::Map stored = co_await readDigests();
    auto building = runOffThread([build = std::move(build), stored] {
        QList<ListWrite> lists{build()};
        dropUnchanged(lists, stored);
        return lists;
    });
    const QList<ListWrite> lists = co_await std::move(building);
    const QList<const ListWrite*> written = pointersTo(lists);
    DownloadDigests::Map digests = co_await forgetChanged(written, stored);
    co_await write(lists.first());
    co_await rememberChanged(written, std::move(digests));
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveArticles(ArticleList articles)
{
    return saveOne([articles = std::move(articles)] { return articlesWrite(articles); });
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveCategories(QList<Category> categories)
{
    return saveList<CategoryModel>(StoreKeys::categories, std::move(categories), true);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveDeliveryMethods(QList<DeliveryMethod> methods)
{
    return saveList<DeliveryMethodModel>(StoreKeys::deliveryMethods, std::move(methods), true);
}

QCoro::Task<void> SyncLocalDataSourceImpl::savePrinters(QList<Printer> printers)
{
    // The printer settings change this key too.
    return saveList<PrinterModel>(StoreKeys::printers, std::move(printers), false);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveEmployees(QList<Employee> employees)
{
    QList<Employee> digested = co_await withPinDigests(std::move(employees));
    co_await saveList<EmployeeModel>(StoreKeys::employees, std::move(digested), true);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveRoles(QList<Role> roles)
{
    return saveList<RoleModel>(StoreKeys::roles, std::move(roles), true);
}

QCoro::Task<std::optional<AppPrefs>> SyncLocalDataSourceImpl::readPrefs()
{
    const BoxValue stored = co_await m_store->loadLocal(StoreKeys::appPrefs);
    co_return storedEntity<AppPrefsModel>(stored);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveRestaurantInPrefs(Restaurant restaurant)
{
    return writeRestaurantInPrefs(std::move(restaurant));
}

QCoro::Task<void> SyncLocalDataSourceImpl::writeRestaurantInPrefs(Restaurant restaurant)
{
    const std::optional<AppPrefs> prefs = co_await readPrefs();
    if (!prefs)
        co_return;
    const BoxValue value = storedValue<AppPrefsModel>(prefs->withRestaurant(restaurant));
    co_await m_store->saveLocal(StoreKeys::appPrefs, value);
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveKitchenDevices(QList<KitchenDevice> devices)
{
    // The kitchen-screen settings change this key too.
    return saveList<KitchenDeviceModel>(StoreKeys::kitchenDevices, std::move(devices), false);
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
    return saveList<PaymentMethodModel>(StoreKeys::paymentMethods, withCashMethod(std::move(methods)), true);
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

SyncLocalDataSourceImpl::Prepared SyncLocalDataSourceImpl::prepare(TerminalData data,
                                                                   const DownloadDigests::Map& stored)
{
    Prepared prepared;
    prepared.beforePrefs = {
        articlesWrite(data.articles),
        listWrite<CategoryModel>(StoreKeys::categories, data.categories, true),
        listWrite<DeliveryMethodModel>(StoreKeys::deliveryMethods, data.deliveryMethods, true),
        listWrite<PrinterModel>(StoreKeys::printers, data.printers, false),
        listWrite<EmployeeModel>(StoreKeys::employees, data.employees, true),
        listWrite<RoleModel>(StoreKeys::roles, data.roles, true),
    };
    prepared.restaurant = std::move(data.restaurant);
    prepared.afterPrefs = {
        listWrite<KitchenDeviceModel>(StoreKeys::kitchenDevices, data.kitchenDevices, false),
        listWrite<PaymentMethodModel>(StoreKeys::paymentMethods, withCashMethod(std::move(data.paymentMethods)), true),
    };
    prepared.shift = std::move(data.shift);
    dropUnchanged(prepared.beforePrefs, stored);
    dropUnchanged(prepared.afterPrefs, stored);
    return prepared;
}

QCoro::Task<void> SyncLocalDataSourceImpl::saveAll(TerminalData data)
{
    // The digests come first: a credential store that cannot give the salt
    // stops the download before anything is written.
    data.employees = co_await withPinDigests(std::move(data.employees));
    data.shift = co_await withPinDigests(std::move(data.shift));

    const TurnQueue::Turn turn = co_await m_turns.take();
    const DownloadDigests::Map stored = co_await readDigests();
    // The stored values of the lists are built, and the unchanged ones
    // dropped, off the event loop: the catalogue alone may hold 50,000
    // articles.
    auto preparing = runOffThread([data = std::move(data), stored]() mutable { return prepare(std::move(data), stored); });
    const Prepared prepared = co_await std::move(preparing);

    const QList<const ListWrite*> lists = pointersTo(prepared.beforePrefs, prepared.afterPrefs);
    DownloadDigests::Map digests = co_await forgetChanged(lists, stored);
    for (const ListWrite& list : prepared.beforePrefs)
        co_await write(list);
    co_await writeRestaurantInPrefs(prepared.restaurant);
    for (const ListWrite& list : prepared.afterPrefs)
        co_await write(list);
    co_await writeCurrentShift(prepared.shift);
    co_await rememberChanged(lists, std::move(digests));
}

QCoro::Task<DownloadDigests::Map> SyncLocalDataSourceImpl::readDigests()
{
    const BoxValue stored = co_await m_store->loadLocal(DownloadDigests::kKey);
    DownloadDigests::Map digests = DownloadDigests::fromValue(stored);
    // A digest vouches only for a value that is there.
    DownloadDigests::Map present;
    for (auto it = digests.cbegin(); it != digests.cend(); ++it) {
        if (co_await m_store->containsLocal(it.key()))
            present.insert(it.key(), it.value());
    }
    co_return present;
}

QCoro::Task<DownloadDigests::Map> SyncLocalDataSourceImpl::forgetChanged(QList<const ListWrite*> writes,
                                                                         DownloadDigests::Map digests)
{
    bool dropped = false;
    for (const ListWrite* list : writes) {
        if (!list->unchanged && digests.remove(list->key) > 0)
            dropped = true;
    }
    if (dropped) {
        const BoxValue value = DownloadDigests::toValue(digests);
        co_await m_store->saveLocal(DownloadDigests::kKey, value);
    }
    co_return digests;
}

QCoro::Task<void> SyncLocalDataSourceImpl::rememberChanged(QList<const ListWrite*> writes,
                                                           DownloadDigests::Map digests)
{
    bool added = false;
    for (const ListWrite* list : writes) {
        if (!list->unchanged && !list->digest.isEmpty()) {
            digests.insert(list->key, list->digest);
            added = true;
        }
    }
    if (added) {
        const BoxValue value = DownloadDigests::toValue(digests);
        co_await m_store->saveLocal(DownloadDigests::kKey, value);
    }
}

QCoro::Task<void> SyncLocalDataSourceImpl::write(const ListWrite& list)
{
    if (list.unchanged)
        co_return;
    if (list.articles)
        co_await m_store->saveLocal(list.key, *list.articles);
    else
        co_await m_store->saveLocal(list.key, list.value);
}

QCoro::Task<QList<Employee>> SyncLocalDataSourceImpl::withPinDigests(QList<Employee> employees)
{
    if (employees.isEmpty())
        co_return employees; // no salt needed
    QStringList pins;
    for (const Employee& employee : employees)
        pins.append(employee.pin);
    const QStringList digests = co_await m_digester->digestAll(pins);
    for (qsizetype i = 0; i < employees.size(); ++i)
        employees[i].pin = digests.at(i);
    co_return employees;
}

QCoro::Task<std::optional<Shift>> SyncLocalDataSourceImpl::withPinDigests(std::optional<Shift> shift)
{
    if (!shift)
        co_return shift;
    QStringList pins{shift->employee.pin};
    if (shift->employeeClosed)
        pins.append(shift->employeeClosed->pin);
    const QStringList digests = co_await m_digester->digestAll(pins);
    shift->employee.pin = digests.at(0);
    if (shift->employeeClosed)
        shift->employeeClosed->pin = digests.at(1);
    co_return shift;
}
