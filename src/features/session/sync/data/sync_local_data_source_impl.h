#pragma once

#include "core/concurrency/turn_queue.h"
#include "features/session/sync/data/download_digests.h"
#include "features/session/sync/data/sync_local_data_source.h"
#include "model/staff/app_prefs.h"

#include <functional>
#include <memory>

class LocalStore;
class PinDigester;

class SyncLocalDataSourceImpl : public SyncLocalDataSource {
public:
    SyncLocalDataSourceImpl(std::shared_ptr<LocalStore> store, std::shared_ptr<PinDigester> digester)
        : m_store(std::move(store)), m_digester(std::move(digester))
    {
    }

    QCoro::Task<void> saveArticles(ArticleList articles) override;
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

    // One list key with its stored value, built off the event loop.
    struct ListWrite {
        QString key;
        // The value, or for the catalogue its articles.
        BoxValue value;
        std::optional<ArticleList> articles;
        // The digest of the value as the store encodes it, when only the
        // download writes the key; empty for a key that other parts of the
        // program write too.
        QByteArray digest;
        // The store holds this value already: nothing to write.
        bool unchanged = false;
    };

private:
    // Everything saveAll writes, in the order of its writes.
    struct Prepared {
        QList<ListWrite> beforePrefs;
        Restaurant restaurant;
        QList<ListWrite> afterPrefs;
        std::optional<Shift> shift;
    };

    static Prepared prepare(TerminalData data, const DownloadDigests::Map& stored);
    template <typename R>
    QCoro::Task<void> saveList(QString key, QList<typename R::Entity> entities, bool downloadOnly);
    // One key's write, made by `build` off the event loop.
    QCoro::Task<void> saveOne(std::function<ListWrite()> build);

    // The same values with every PIN replaced by its digest.
    QCoro::Task<QList<Employee>> withPinDigests(QList<Employee> employees);
    QCoro::Task<std::optional<Shift>> withPinDigests(std::optional<Shift> shift);

    // The stored terminal choice; none when there is none.
    QCoro::Task<std::optional<AppPrefs>> readPrefs();
    QCoro::Task<DownloadDigests::Map> readDigests();
    // Around the writes of the lists: the digests of the keys about to
    // change are dropped first, and the new ones added once all are on disk.
    QCoro::Task<DownloadDigests::Map> forgetChanged(QList<const ListWrite*> writes, DownloadDigests::Map digests);
    QCoro::Task<void> rememberChanged(QList<const ListWrite*> writes, DownloadDigests::Map digests);
    QCoro::Task<void> write(const ListWrite& list);

    // Writers of values whose PINs are already digests.
    QCoro::Task<void> writeRestaurantInPrefs(Restaurant restaurant);
    QCoro::Task<void> writeCurrentShift(std::optional<Shift> shift);

    std::shared_ptr<LocalStore> m_store;
    std::shared_ptr<PinDigester> m_digester;
    // One writer of these keys at a time: a value and its digest are two
    // writes, and another writer between them would leave the digest stale.
    TurnQueue m_turns;
};
