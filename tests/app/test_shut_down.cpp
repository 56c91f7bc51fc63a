#include "app/bootstrap.h"
#include "app/register_dependencies.h"
#include "core/local_store/local_store.h"
#include "core/registry/service_registry.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/temp_home.h"

#include <QDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds kLimit{10'000};

} // namespace

// The end of the program: it lets the local store finish opening and
// closes it, but never waits for it beyond its limit.
class TestShutDown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void shutDownWaitsForTheStoreAtMostItsLimit_data()
    {
        QTest::addColumn<bool>("openingHangs");
        QTest::addColumn<bool>("closed");
        QTest::newRow("the store opens") << false << true;
        // Its lock file is a pipe no one reads: opening it for writing
        // blocks until a reader comes.
        QTest::newRow("the store's opening never ends") << true << false;
    }
    void shutDownWaitsForTheStoreAtMostItsLimit()
    {
        QFETCH(bool, openingHangs);
        QFETCH(bool, closed);
        TempHome home;
        const QString folder = home.filePath(QStringLiteral("localData"));
        QVERIFY(QDir().mkpath(folder));
        const QByteArray lock = QDir(folder).filePath(QStringLiteral("applocaldata.lock")).toLocal8Bit();
        if (openingHangs)
            QCOMPARE(::mkfifo(lock.constData(), 0600), 0);

        ManualClock clock;
        ServiceRegistry registry;
        registerDependencies(registry, folder);
        const QFuture<void> opening = registry.get<LocalStore>()->opened();
        // The limit passes while the end of the program waits for an opening
        // that does not end; one that ends is waited for.
        if (openingHangs)
            QMetaObject::invokeMethod(this, [&clock] { clock.advance(kLimit); }, Qt::QueuedConnection);
        QCOMPARE(shutDown(registry, kLimit), closed);
        QCOMPARE(registry.isBuilt<LocalStore>(), !closed);
        QCOMPARE(opening.isFinished(), closed);
        if (openingHangs) {
            // A reader lets the opening go on; it ends, and the store goes.
            const int reader = ::open(lock.constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
            QTRY_VERIFY(opening.isFinished());
            ::close(reader);
            registry.reset();
            return;
        }
        // Closed: the box can be opened again at once.
        LocalStore again(folder);
        runTask(again.saveLocal(QStringLiteral("k"), BoxValue::text(QStringLiteral("v"))));
        QCOMPARE(runTask(again.loadLocal(QStringLiteral("k"))), BoxValue::text(QStringLiteral("v")));
    }
};

QTEST_MAIN(TestShutDown)
#include "test_shut_down.moc"
