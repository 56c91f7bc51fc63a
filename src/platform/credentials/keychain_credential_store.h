#pragma once

#include "platform/credentials/credential_store.h"

// The credential store of the operating system (Secret Service on Linux,
// Credential Manager on Windows) through QtKeychain. Values never fall back
// to a clear-text file.
class KeychainCredentialStore : public CredentialStore {
public:
    static inline const QString kDefaultService = QStringLiteral("pos-terminal");

    explicit KeychainCredentialStore(QString service = kDefaultService);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;

private:
    QString m_service;
};
