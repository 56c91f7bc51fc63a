#pragma once

#include "platform/credentials/credential_store.h"

#include <QHash>

// A credential store that lives only as long as the object; for tests.
class InMemoryCredentialStore : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;

    // Makes every later read and write fail with this text; an empty text
    // makes the store work again.
    void setError(QString error) { m_error = std::move(error); }

    // Synchronous access for test set-up and assertions.
    std::optional<QString> value(const QString& key) const;
    void setValue(const QString& key, const QString& value) { m_values.insert(key, value); }

private:
    QHash<QString, QString> m_values;
    QString m_error;
};
