#include "platform/credentials/keychain_credential_store.h"
#include "support/run_task.h"

#include <QUuid>
#include <QtTest>

// Runs against the Secret Service of the session bus (scripts/test starts
// a private one with an unlocked keyring).
class TestKeychainCredentialStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keepsTheThreeEntries();
    void aMissingEntryReadsAsNone();
    void aNewValueReplacesTheOld();
    void servicesAreSeparate();

private:
    // A service of its own per run, so runs never see each other's values.
    QString m_service = "pos-terminal-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
};

void TestKeychainCredentialStore::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("No session bus: run through scripts/test, which starts one with a keyring");
}

void TestKeychainCredentialStore::keepsTheThreeEntries()
{
    KeychainCredentialStore store(m_service);
    runTask(store.write(CredentialStore::kUser, "demo@cazuela.mx"));
    runTask(store.write(CredentialStore::kPassword, "contraseña ñ €"));
    runTask(store.write(CredentialStore::kToken, "tok-1"));

    // A second instance reads what the first wrote: the values live in the
    // keyring, not in the object.
    KeychainCredentialStore again(m_service);
    QCOMPARE(runTask(again.read(CredentialStore::kUser)), std::optional<QString>("demo@cazuela.mx"));
    QCOMPARE(runTask(again.read(CredentialStore::kPassword)), std::optional<QString>("contraseña ñ €"));
    QCOMPARE(runTask(again.read(CredentialStore::kToken)), std::optional<QString>("tok-1"));
}

void TestKeychainCredentialStore::aMissingEntryReadsAsNone()
{
    KeychainCredentialStore store(m_service + "-empty");
    QCOMPARE(runTask(store.read(CredentialStore::kToken)), std::optional<QString>());
    // An empty value is a value, not a missing entry.
    runTask(store.write(CredentialStore::kToken, ""));
    QCOMPARE(runTask(store.read(CredentialStore::kToken)), std::optional<QString>(""));
}

void TestKeychainCredentialStore::aNewValueReplacesTheOld()
{
    KeychainCredentialStore store(m_service);
    runTask(store.write(CredentialStore::kToken, "first"));
    runTask(store.write(CredentialStore::kToken, "second"));
    QCOMPARE(runTask(store.read(CredentialStore::kToken)), std::optional<QString>("second"));
}

void TestKeychainCredentialStore::servicesAreSeparate()
{
    KeychainCredentialStore one(m_service + "-a");
    KeychainCredentialStore other(m_service + "-b");
    runTask(one.write(CredentialStore::kUser, "ana@cazuela.mx"));
    QCOMPARE(runTask(other.read(CredentialStore::kUser)), std::optional<QString>());
}

QTEST_GUILESS_MAIN(TestKeychainCredentialStore)
#include "test_keychain_credential_store.moc"
