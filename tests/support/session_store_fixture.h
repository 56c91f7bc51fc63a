#pragma once

#include "support/temp_home.h"

#include "core/local_store/local_store.h"
#include "core/security/pin_digester.h"
#include "features/session/sync/data/sync_local_data_source_impl.h"
#include "model/box/box_adapters.h"
#include "platform/credentials/in_memory_credential_store.h"

#include <memory>

// A local store in a temporary folder with the typed records registered,
// the PIN digester over an in-memory credential store, and the download's
// writer over both: what the PIN check and the download share.
class SessionStoreFixture {
public:
    SessionStoreFixture();

    std::shared_ptr<LocalStore> store() const { return m_store; }
    std::shared_ptr<InMemoryCredentialStore> credentials() const { return m_credentials; }
    std::shared_ptr<PinDigester> digester() const { return m_digester; }
    std::shared_ptr<SyncLocalDataSourceImpl> writer() const { return m_writer; }
    QString folder() const { return m_home.path(); }

    // Stores the employees as the download does (PINs as digests).
    void storeEmployees(const QList<Employee>& employees);
    // Every key of the store with its value, absent keys left out.
    QMap<QString, BoxValue> snapshot();

private:
    TempHome m_home;
    BoxAdapters m_adapters;
    std::shared_ptr<LocalStore> m_store;
    std::shared_ptr<InMemoryCredentialStore> m_credentials;
    std::shared_ptr<PinDigester> m_digester;
    std::shared_ptr<SyncLocalDataSourceImpl> m_writer;
};

// An employee with a PIN, allowed in the restaurant, with the given
// permissions.
Employee employeeWithPin(qint64 id, const QString& name, const QString& pin,
                         std::initializer_list<RolePermission> permissions = {});
