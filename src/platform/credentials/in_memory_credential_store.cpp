/*
 * Keeps the values in a hash and, while an error text is set, fails reads and writes before
 * touching it.
 */
#include "platform/credentials/in_memory_credential_store.h"

QCoro::Task<std::optional<QString>> InMemoryCredentialStore::read(QString key)
{
    if (!m_error.isEmpty())
        throw CredentialStoreError(m_error);
    co_return value(key);
}

QCoro::Task<void> InMemoryCredentialStore::write(QString key, QString value)
{
    if (!m_error.isEmpty())
        throw CredentialStoreError(m_error);
    m_values.insert(key, value);
    // Nothing is awaited here, so this statement makes the function a coroutine and lets the
    // exception travel through the task.
    co_return;
}

std::optional<QString> InMemoryCredentialStore::value(const QString& key) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}
