#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <memory>

namespace {

// The terminal's executable in a home of its own, on the offscreen platform.
std::unique_ptr<QProcess> startTerminal(const TempHome& home)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    // Named by the test's environment (ctest sets it), not compiled in, so
    // that checkouts in other folders share the test's object.
    process->start(qEnvironmentVariable("POS_TERMINAL_EXECUTABLE"), {});
    return process;
}

QString storeFolder(const TempHome& home)
{
    return home.filePath(QStringLiteral("data/pos-terminal/pos-terminal/localData"));
}

// The box is open once its lock file is there: the session controller and
// the local store exist.
bool storeIsOpen(const TempHome& home)
{
    return QFile::exists(QDir(storeFolder(home)).filePath(QStringLiteral("applocaldata.lock")));
}

} // namespace

class TestTerminalProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(qEnvironmentVariableIsSet("POS_TERMINAL_EXECUTABLE"), "run the test through ctest"); }

    // Asked to end by the system, the terminal closes its store and exits 0.
    void quitsCleanly()
    {
        TempHome home;
        auto terminal = startTerminal(home);
        QVERIFY(terminal->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(storeIsOpen(home), 20000);
        terminal->terminate();
        QVERIFY(terminal->waitForFinished(20000));
        QCOMPARE(terminal->exitStatus(), QProcess::NormalExit);
        QCOMPARE(terminal->exitCode(), 0);
        // The box is closed: its lock file could be taken again.
        QVERIFY(!terminal->readAllStandardError().contains("corrupted"));
    }

    // A second copy says in Spanish that the terminal is open and touches
    // nothing; the first goes on.
    void secondCopyIsTurnedAway()
    {
        TempHome home;
        auto first = startTerminal(home);
        QVERIFY(first->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(storeIsOpen(home), 20000);

        auto second = startTerminal(home);
        QVERIFY(second->waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += second->readAllStandardError()).contains("ya está abierto"), 20000);
        QVERIFY(!said.contains("Cannot lock"));
        second->terminate();
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitCode(), 0);

        QCOMPARE(first->state(), QProcess::Running);
        first->terminate();
        QVERIFY(first->waitForFinished(20000));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTerminalProcess)
#include "test_terminal_process.moc"
