/*
 * Runs the local store against real files in a temporary home, from opening to restart. The
 * store's operations are coroutines: start() wraps one in track(), which records its end in a
 * shared Outcome, and the test waits with QTRY_VERIFY, which keeps the event loop turning.
 * Operations may be started before the box is open, and they take effect in the order they were
 * started. Some tests write the box file by hand first or reopen the folder with a second store,
 * so the first one must be gone by then.
 */
#include "support/store_box.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/registry/core_module.h"
#include "core/registry/service_registry.h"
#include "model/box/box_adapters.h"
#include "model/box/box_frames.h"
#include "model/box/box_writer.h"
#include "model/records/typed_records.h"

#include "support/box_test_support.h"
#include "support/temp_home.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <vector>

using namespace BoxTest;

namespace {

// What an operation ended with.
struct Outcome {
    // Set last, after success and failure alike; once it is true, value and error are final.
    bool done = false;
    // Stays null for saves, deletes and failed loads, so check error before reading a null as
    // "nothing stored".
    BoxValue value;
    // Empty means that the operation ended without an exception.
    QString error;
};

// Turns the end of a load into data the test can poll. The task and the outcome are taken by value
// so that they live in the coroutine's frame, and an exception is recorded rather than left inside
// a task that no one awaits.
QCoro::Task<void> track(QCoro::Task<BoxValue> task, std::shared_ptr<Outcome> out)
{
    try {
        out->value = co_await std::move(task);
    } catch (const std::exception& e) {
        out->error = QString::fromUtf8(e.what());
    }
    out->done = true;
}

// The same for saves and deletes, which have no result; co_await on a void task cannot be
// assigned, hence the second overload.
QCoro::Task<void> track(QCoro::Task<void> task, std::shared_ptr<Outcome> out)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        out->error = QString::fromUtf8(e.what());
    }
    out->done = true;
}

// Reads once the store is open, then lets go of the store's last owner
// while the store is still resuming its waiting readers.
QCoro::Task<void> readThenRelease(std::shared_ptr<LocalStore>* owner, std::shared_ptr<Outcome> out)
{
    // A plain pointer, so that this coroutine adds no owner: the reset below must release the last
    // one. The store may not be touched after it, and the caller's shared_ptr must outlive the
    // wait.
    LocalStore* store = owner->get();
    out->value = co_await store->loadLocal(StoreKeys::shift);
    owner->reset();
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

// The adapters are registered once and shared by the tests, while the home folder and the tracked
// tasks belong to a single test. Stores keep being built inside the tests themselves, because when
// they open and close is part of what is checked.
class TestLocalStore : public QObject {
    Q_OBJECT

    BoxAdapters m_adapters;
    std::unique_ptr<TempHome> m_home;
    // Holds the tracked coroutines until cleanup(), since the tests keep only the outcomes.
    std::vector<QCoro::Task<void>> m_running;

    // Returns at once, usually before the operation has ended; the caller polls the outcome and
    // reads its fields afterwards.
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
    // Comes before any store is built: without adapters for the typed records, their lists could
    // be neither written nor read.
    void initTestCase() { registerTypedRecords(m_adapters); }
    // A new folder for each test, so no box file passes from one to the next.
    void init() { m_home = std::make_unique<TempHome>(); }
    void cleanup()
    {
        // The tasks are dropped before the folder their operations worked in.
        m_running.clear();
        m_home.reset();
    }

    // Starts six operations in a row without waiting for any. Each load must see the state at its
    // own place in the order: 1, then 2, then nothing.
    void operationsWaitForTheOpeningAndKeepTheirOrder()
    {
        LocalStore store(m_home->path(), m_adapters);
        // The constructor returns before the box is open; the event loop has not run yet, so the
        // operations below really have to wait.
        QVERIFY(!store.opened().isFinished());
        auto save1 = start(store.saveLocal(StoreKeys::shift, BoxValue::integer(1)));
        auto load1 = start(store.loadLocal(StoreKeys::shift));
        auto save2 = start(store.saveLocal(StoreKeys::shift, BoxValue::integer(2)));
        auto load2 = start(store.loadLocal(StoreKeys::shift));
        auto removal = start(store.deleteLocal(StoreKeys::shift));
        auto load3 = start(store.loadLocal(StoreKeys::shift));
        // Still pending, as nothing has returned to the event loop since the load was started.
        QVERIFY(!load1->done);

        QTRY_VERIFY(removal->done && save1->done && save2->done && load3->done);
        for (const auto& op : {save1, load1, save2, load2, removal, load3})
            QCOMPARE(op->error, QString());
        // A load that ran late, or out of turn, would find 2 or null here.
        QCOMPARE(load1->value, BoxValue::integer(1));
        QCOMPARE(load2->value, BoxValue::integer(2));
        QVERIFY(load3->value.isNull());
    }

    void aReaderMayReleaseTheStoreWhileItResumesItsReaders()
    {
        auto store = std::make_shared<LocalStore>(m_home->path(), m_adapters);
        // Watches the store without owning it, so it can tell whether the coroutine let go of the
        // last owner.
        const std::weak_ptr<LocalStore> watched = store;
        auto out = std::make_shared<Outcome>();
        m_running.push_back(readThenRelease(&store, out));
        QTRY_VERIFY(out->done);
        // Shows that the store was really destroyed during the wait; otherwise the test would pass
        // without exercising that case.
        QVERIFY(watched.expired());
        QVERIFY(out->value.isNull());
    }

    // Three cases that must not be errors: loading a key never saved, saving a null, and deleting
    // a key that is not there, here twice.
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
        // Looks at the box itself because loadLocal() returns null both for an absent key and for
        // a stored null. Only containsKey() tells them apart.
        auto box = storeBox(m_home->path());
        QVERIFY(box->containsKey(StoreKeys::shift));
        QVERIFY(!box->containsKey(StoreKeys::user));
    }

    // Saves with one store and reads with another, so the values must come from disk. An empty
    // list has to return as an empty list and not as a missing value.
    void recordsSurviveARestart()
    {
        const QList<PaymentMethod> methods{method(1, "Efectivo"), method(2, "Tarjeta")};
        {
            // The inner scope destroys this store before the next one opens the same folder.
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
        // Wrapped in optional because storedEntities() can also return no list at all, which would
        // differ from an empty one.
        QCOMPARE(storedEntities<PaymentMethodModel>(load->value), std::optional(methods));
        QCOMPARE(storedEntities<CustomerModel>(empty->value), std::optional(QList<Customer>{}));
    }

    void openingFailureReachesEveryOperation()
    {
        // A file stands where the store's folder should be: the box cannot
        // be opened at all.
        const QString folder = m_home->filePath(QStringLiteral("localData"));
        writeFile(folder, QByteArray("no es una carpeta"));
        LocalStore store(folder, m_adapters);
        auto save = start(store.saveLocal(StoreKeys::settings, BoxValue::boolean(true)));
        auto load = start(store.loadLocal(StoreKeys::settings));
        auto removal = start(store.deleteLocal(StoreKeys::settings));
        QTRY_VERIFY(save->done && load->done && removal->done);
        // The message of the opening failure is passed on unchanged to the save, the load and the
        // delete.
        const QString error = QStringLiteral("Cannot create folder %1").arg(folder);
        QCOMPARE(save->error, error);
        QCOMPARE(load->error, error);
        QCOMPARE(removal->error, error);
        // Nothing was set aside: the file in the way is no box of the store, and the last check
        // finds its bytes untouched.
        QCOMPARE(store.keptAsideFile(), QString());

        // Later operations fail the same way; there is no retry.
        auto later = start(store.loadLocal(StoreKeys::user));
        QTRY_VERIFY(later->done);
        QCOMPARE(later->error, error);
        QCOMPARE(readFile(folder), QByteArray("no es una carpeta"));
    }

    // A box file whose frames hold but cannot be read is kept aside, whole,
    // and the store starts empty and works; a damaged tail is only cut off.
    void unreadableBoxIsKeptAside_data()
    {
        // Each row is the content of a second frame. The frame around it is well formed, so the
        // trouble lies in what it holds and not in a damaged tail.
        QTest::addColumn<QByteArray>("content"); // of a frame after a readable one
        QTest::addColumn<bool>("keptAside");
        const QByteArray key("\x01\x05shift", 7);
        // Writes the double as eight little-endian bytes whatever the byte order of the machine.
        const auto f64 = [](double v) {
            QByteArray out(8, '\0');
            qToLittleEndian(v, out.data());
            return out;
        };
        QTest::newRow("record of a newer version") << key + char(32 + 99) << true;
        QTest::newRow("unknown value type") << key + '\x0d' << true;
        // Only three bytes follow the type byte, fewer than the value needs.
        QTest::newRow("value running past its frame") << key + '\x02' + QByteArray(3, '\0') << true;
        // The explicit length keeps the zero bytes; without it QByteArray would stop at the first
        // one and the row would test something else.
        QTest::newRow("invalid UTF-8") << key + QByteArray("\x04\x02\x00\x00\x00\xc3\x28", 7) << true;
        // This is 2 to the power of 64, one above the largest unsigned 64-bit integer, so
        // converting it to an integer type of that size would be undefined.
        QTest::newRow("integer beyond 64 bits") << key + '\x01' + f64(18446744073709551616.0) << true;
        QTest::newRow("unknown key type") << QByteArray("\x02\x01x\x00", 4) << true;
        // The control row: the same key with a readable content must leave the file in place.
        QTest::newRow("readable") << key + '\x00' << false;
    }
    void unreadableBoxIsKeptAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, keptAside);
        const QList<PaymentMethod> methods{method(1, "Efectivo")};
        // A valid first frame, built with the real writer. It shows whether the opening gives up
        // the whole box or keeps what it had read before the bad frame.
        const QByteArray good = [&] {
            BoxWriter writer(m_adapters);
            const BoxValue value = storedList<PaymentMethodModel>(methods);
            BoxFrames::append(writer, StoreKeys::paymentMethods, &value);
            return writer.take();
        }();
        const QString dataFile = m_home->filePath(QStringLiteral("applocaldata.box"));
        const QByteArray file = good + frameAround(content);
        writeFile(dataFile, file);
        {
            LocalStore store(m_home->path(), m_adapters);
            auto load = start(store.loadLocal(StoreKeys::paymentMethods));
            QTRY_VERIFY(load->done);
            QCOMPARE(load->error, QString());
            // For the control row the test ends here: the first frame's list is loaded and opening
            // has not changed a byte of the file.
            if (!keptAside) {
                QCOMPARE(store.keptAsideFile(), QString());
                QCOMPARE(storedEntities<PaymentMethodModel>(load->value), std::optional(methods));
                QCOMPARE(readFile(dataFile), file);
                return;
            }
            const QString kept = store.keptAsideFile();
            QVERIFY(!kept.isEmpty());
            QCOMPARE(QFileInfo(kept).absolutePath(), QFileInfo(dataFile).absolutePath());
            QVERIFY(QFileInfo(kept).fileName().startsWith(QStringLiteral("applocaldata-unreadable-")));
            // The kept file holds both frames, the readable one included, so nothing of the old
            // data is lost.
            QCOMPARE(readFile(kept), file);
            // The first frame was readable, yet its list is not loaded: the store starts empty
            // instead of with part of the old box.
            QVERIFY(load->value.isNull());
            QCOMPARE(readFile(dataFile), QByteArray());

            // The store that set the file aside must be usable right away, without a restart.
            auto save = start(store.saveLocal(StoreKeys::settings, BoxValue::boolean(true)));
            auto again = start(store.loadLocal(StoreKeys::settings));
            QTRY_VERIFY(save->done && again->done);
            QCOMPARE(save->error, QString());
            QCOMPARE(again->value, BoxValue::boolean(true));
        }
        // The next start opens the new file as it is.
        LocalStore restarted(m_home->path(), m_adapters);
        auto load = start(restarted.loadLocal(StoreKeys::settings));
        QTRY_VERIFY(load->done);
        QCOMPARE(load->value, BoxValue::boolean(true));
        // Empty again, because this opening set nothing aside; the earlier kept file is not
        // reported a second time.
        QCOMPARE(restarted.keptAsideFile(), QString());
        // The new data file and the kept one, whose name therefore also ends in .box and must not
        // be taken for the store's own.
        QCOMPARE(QDir(m_home->path()).entryList({QStringLiteral("*.box")}, QDir::Files).size(), 2);
    }

    // Sets three unreadable files aside in quick succession. A name that repeated would overwrite
    // an earlier file and lose its data.
    void keptAsideFilesNeverReplaceEachOther()
    {
        const QString dataFile = m_home->filePath(QStringLiteral("applocaldata.box"));
        QStringList kept;
        for (char version : {'a', 'b', 'c'}) {
            // The letter makes each file different, and the last byte is the one the table above
            // uses for an unknown value type.
            writeFile(dataFile, frameAround(QByteArray("\x01\x01") + version + '\x0d'));
            LocalStore store(m_home->path(), m_adapters);
            // Opening alone sets the file aside; no operation has to be started.
            QTRY_VERIFY(store.opened().isFinished());
            kept << store.keptAsideFile();
        }
        QCOMPARE(QSet<QString>(kept.begin(), kept.end()).size(), 3);
        // The letter is at index 2 of the content and the frame puts four bytes before it, hence
        // index 6 of the file.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(readFile(kept[i]).at(6), "abc"[i]);
    }

    void failedWriteKeepsThePreviousValue()
    {
        LocalStore store(m_home->path(), m_adapters);
        auto first = start(store.saveLocal(StoreKeys::user, BoxValue::integer(1)));
        // A value no adapter can write. Values are encoded with their append,
        // so the refusal undoes the put once it has ended.
        auto refused = start(store.saveLocal(StoreKeys::user, BoxValue::of(QPoint(1, 2))));
        QTRY_VERIFY(first->done && refused->done);
        // Compares just the beginning, since the name of the type follows.
        QVERIFY(refused->error.startsWith(QStringLiteral("Cannot write, unknown type: ")));
        auto load = start(store.loadLocal(StoreKeys::user));
        QTRY_VERIFY(load->done);
        QCOMPARE(load->value, BoxValue::integer(1));
    }

    // Registering must cost nothing on disk: the lock file appears only after the first get() has
    // built the store and its opening has finished.
    void registryBuildsTheStoreLazily()
    {
        ServiceRegistry registry;
        registerCoreSingletons(registry, m_home->path());
        QVERIFY(registry.isRegistered<LocalStore>());
        QVERIFY(!registry.isBuilt<LocalStore>());
        QVERIFY(!QFile::exists(m_home->filePath(QStringLiteral("applocaldata.lock"))));

        auto store = registry.get<LocalStore>();
        // A second get() returns the same object; two stores on one folder would compete for the
        // same file.
        QCOMPARE(registry.get<LocalStore>().get(), store.get());
        QTRY_VERIFY(store->opened().isFinished());
        QVERIFY(QFile::exists(m_home->filePath(QStringLiteral("applocaldata.lock"))));
    }
};

QTEST_GUILESS_MAIN(TestLocalStore)
#include "test_local_store.moc"
