#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

// The per-user secure store of the few small secrets the terminal keeps:
// the back-office token and the sign-in credentials.
class CredentialStore {
public:
    // The entries the terminal uses.
    static inline const QString kToken = QStringLiteral("token");
    static inline const QString kUser = QStringLiteral("user");
    static inline const QString kPassword = QStringLiteral("password");

    virtual ~CredentialStore() = default;

    // The stored value, or none when the key has never been written.
    // Throws CredentialStoreError when the store cannot be read.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;

    // Throws CredentialStoreError when the value cannot be stored.
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
};

// The secure store refused a read or a write.
class CredentialStoreError : public std::runtime_error {
public:
    explicit CredentialStoreError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
