/*
 * Reads and writes secrets through QtKeychain jobs. Each call sets up one job, awaits it in runJob
 * and then turns the job's error into a result or an exception.
 */
#include "platform/credentials/keychain_credential_store.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace {

// Starts the job and waits for it to finish; the job deletes itself later.
QCoro::Task<void> runJob(QKeychain::Job* job)
{
    // The caller still needs the error and the text after the job has finished.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // Listen before starting: a backend may finish at once.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await std::move(finished);
    // Deletion waits for the event loop, so callers must read the job right after runJob, before
    // awaiting anything else.
    job->deleteLater();
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    co_await runJob(job);
    // A missing entry is also reported as an error, so it is sorted out before the general check.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw CredentialStoreError(job->errorString());
    co_return job->textData();
}

QCoro::Task<void> KeychainCredentialStore::write(QString key, QString value)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job);
    if (job->error() != QKeychain::NoError)
        throw CredentialStoreError(job->errorString());
}
