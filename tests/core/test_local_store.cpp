#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/registry/core_module.h"
#include "core/registry/service_registry.h"
#include "model/box/box_adapters.h"
#include "model/records/typed_records.h"

#include "support/box_test_support.h"
#include "support/temp_home.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QPoint>
#include <QTest>

#include <memory>
#include <vector>

using namespace BoxTest;

namespace {

// What an operation ended with.
struct Outcome {
    bool done = false;
    BoxValue value;
    QString error;
};

QCoro::Task<void> track(QCoro::Task<BoxValue> task, std::shared_ptr<Outcome> out)
{
    try {
        out->value = co_await std::move(task);
    } catch (const std::exception& e) {
        out->error = QString::fromUtf8(e.what());
    }
    out->done = true;
}

QCoro::Task<void> track(QCoro::Task<void> task, std::shared_ptr<Outcome> out)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        out->error = QString::fromUtf8(e.what());
    }
    out->done = true;
}

PaymentMethod method(qint64 id, const char* name)
{
    PaymentMethod m;
    m.id = id;
    m.name = QString::fromUtf8(name);
    return m;
}

} // namespace

class TestLocalStore : public QObject {
    Q_OBJECT

    BoxAdapters m_adapters;
    std::unique_ptr<TempHome> m_home;
    std::vector<QCoro::Task<void>> m_running;

    std::shared_ptr<Outcome> start(QCoro::Task<BoxValue> task)
    {
        auto out = std::make_shared<Outcome>();
        m_running.push_back(track(std::move(task), out));
        return out;
    }
    std::shared_ptr<Outcome> start(QCoro::Task<void> task)
    {
        auto out = std::make_shared<Outcome>();
        m_running.push_back(track(std::move(task), out));
        return out;
    }

private Q_SLOTS:
    void initTestCase() { registerTypedRecords(m_adapters); }
    void init() { m_home = std::make_unique<TempHome>(); }
    void cleanup()
    {
        m_running.clear();
        m_home.reset();
    }

    void operationsWaitForTheOpeningAndKeepTheirOrder()
    {
        LocalStore store(m_home->path(), m_adapters);
        QVERIFY(!store.openLocalBox().isFinished());
        auto save1 = start(store.saveLocal(StoreKeys::shift, BoxValue::integer(1)));
        auto load1 = start(store.loadLocal(StoreKeys::shift));
        auto save2 = start(store.saveLocal(StoreKeys::shift, BoxValue::integer(2)));
        auto load2 = start(store.loadLocal(StoreKeys::shift));
        auto removal = start(store.deleteLocal(StoreKeys::shift));
        auto load3 = start(store.loadLocal(StoreKeys::shift));
        QVERIFY(!load1->done);

        QTRY_VERIFY(removal->done && save1->done && save2->done && load3->done);
        for (const auto& op : {save1, load1, save2, load2, removal, load3})
            QCOMPARE(op->error, QString());
        QCOMPARE(load1->value, BoxValue::integer(1));
        QCOMPARE(load2->value, BoxValue::integer(2));
        QVERIFY(load3->value.isNull());
    }

    void absentNullAndDoubleDelete()
    {
        LocalStore store(m_home->path(), m_adapters);
        auto absent = start(store.loadLocal(StoreKeys::settings));
        auto saveNull = start(store.saveLocal(StoreKeys::shift, BoxValue()));
        auto loadNull = start(store.loadLocal(StoreKeys::shift));
        auto delete1 = start(store.deleteLocal(StoreKeys::user));
        auto delete2 = start(store.deleteLocal(StoreKeys::user));
        QTRY_VERIFY(absent->done && saveNull->done && loadNull->done && delete1->done && delete2->done);
        QVERIFY(absent->value.isNull() && absent->error.isEmpty());
        QVERIFY(loadNull->value.isNull() && loadNull->error.isEmpty());
        QCOMPARE(delete1->error, QString());
        QCOMPARE(delete2->error, QString());
        auto box = store.openLocalBox().result();
        QVERIFY(box->containsKey(StoreKeys::shift));
        QVERIFY(!box->containsKey(StoreKeys::user));
    }

    void recordsSurviveARestart()
    {
        const QList<PaymentMethod> methods{method(1, "Efectivo"), method(2, "Tarjeta")};
        {
            LocalStore store(m_home->path(), m_adapters);
            auto save = start(store.saveLocal(StoreKeys::paymentMethods, storedList<PaymentMethodModel>(methods)));
            auto empty = start(store.saveLocal(StoreKeys::customers, storedList<CustomerModel>({})));
            QTRY_VERIFY(save->done && empty->done);
            QCOMPARE(save->error, QString());
        }
        QVERIFY(QFile::exists(m_home->filePath(QStringLiteral("applocaldata.box"))));
        LocalStore store(m_home->path(), m_adapters);
        auto load = start(store.loadLocal(StoreKeys::paymentMethods));
        auto empty = start(store.loadLocal(StoreKeys::customers));
        QTRY_VERIFY(load->done && empty->done);
        QCOMPARE(storedEntities<PaymentMethodModel>(load->value), std::optional(methods));
        QCOMPARE(storedEntities<CustomerModel>(empty->value), std::optional(QList<Customer>{}));
    }

    void openingFailureReachesEveryOperation()
    {
        // A frame whose checksum holds but whose value type is unknown.
        writeFile(m_home->filePath(QStringLiteral("applocaldata.box")),
            frameAround(QByteArray("\x01\x01k\x0d", 4)));
        LocalStore store(m_home->path(), m_adapters);
        auto save = start(store.saveLocal(StoreKeys::settings, BoxValue::boolean(true)));
        auto load = start(store.loadLocal(StoreKeys::settings));
        auto removal = start(store.deleteLocal(StoreKeys::settings));
        QTRY_VERIFY(save->done && load->done && removal->done);
        const QString error = QStringLiteral("Cannot read, unknown typeId: 13. Did you forget to register an adapter?");
        QCOMPARE(save->error, error);
        QCOMPARE(load->error, error);
        QCOMPARE(removal->error, error);

        // Later operations fail the same way; there is no retry.
        auto later = start(store.loadLocal(StoreKeys::user));
        QTRY_VERIFY(later->done);
        QCOMPARE(later->error, error);
    }

    void failedWriteKeepsThePreviousValue()
    {
        LocalStore store(m_home->path(), m_adapters);
        auto first = start(store.saveLocal(StoreKeys::user, BoxValue::integer(1)));
        // A value no adapter can write. Values are encoded with their append,
        // so the refusal undoes the put once it has ended.
        auto refused = start(store.saveLocal(StoreKeys::user, BoxValue::of(QPoint(1, 2))));
        QTRY_VERIFY(first->done && refused->done);
        QVERIFY(refused->error.startsWith(QStringLiteral("Cannot write, unknown type: ")));
        auto load = start(store.loadLocal(StoreKeys::user));
        QTRY_VERIFY(load->done);
        QCOMPARE(load->value, BoxValue::integer(1));
    }

    void registryBuildsTheStoreLazily()
    {
        ServiceRegistry registry;
        registerCoreSingletons(registry, m_home->path());
        QVERIFY(registry.isRegistered<LocalStore>());
        QVERIFY(!registry.isBuilt<LocalStore>());
        QVERIFY(!QFile::exists(m_home->filePath(QStringLiteral("applocaldata.lock"))));

        auto store = registry.get<LocalStore>();
        QCOMPARE(registry.get<LocalStore>().get(), store.get());
        QTRY_VERIFY(store->openLocalBox().isFinished());
        QVERIFY(QFile::exists(m_home->filePath(QStringLiteral("applocaldata.lock"))));
    }
};

QTEST_GUILESS_MAIN(TestLocalStore)
#include "test_local_store.moc"
