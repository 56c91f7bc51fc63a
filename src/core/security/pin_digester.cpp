/*
 * Derives PIN digests under one salt, which is loaded or created through the credential store on
 * first use and then kept in memory. Both digest methods await the salt and then move the
 * derivation off the calling thread: a single PIN to this object's one-thread pool, a list to Qt's
 * global pool.
 */
#include "core/security/pin_digester.h"

#include "platform/credentials/credential_store.h"

#include <QCoro/QCoroFuture>
#include <QFutureWatcher>
#include <QCoro/QCoroSignal>
#include <QtConcurrent/QtConcurrentRun>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentMap>

#include <exception>

PinDigester::PinDigester(std::shared_ptr<CredentialStore> credentials, QObject* parent)
    : QObject(parent), m_credentials(std::move(credentials))
{
    // One thread: digests end in the order they were started.
    m_worker.setMaxThreadCount(1);
}

QCoro::Task<QString> PinDigester::digest(QString pin)
{
    const QByteArray salt = co_await this->salt();
    // Awaited through the watcher's signal, listened to before the job starts.
    QFutureWatcher<QString> watcher;
    auto finished = qCoro(&watcher, &QFutureWatcherBase::finished);
    watcher.setFuture(QtConcurrent::run(&m_worker, &PinDigester::digestWith, pin, salt));
    co_await std::move(finished);
    co_return watcher.result();
}

QCoro::Task<QStringList> PinDigester::digestAll(QStringList pins)
{
    const QByteArray salt = co_await this->salt();
    QFuture<QString> digests = QtConcurrent::mapped(pins, [salt](const QString& pin) { return digestWith(pin, salt); });
    const QFuture<void> done(digests);
    co_await done;
    co_return digests.results();
}

QString PinDigester::digestWith(const QString& pin, const QByteArray& salt)
{
    // The 32-byte key becomes 64 hex characters.
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, pin.toUtf8(), salt, kIterations, kKeyBytes);
    return QString::fromLatin1(key.toHex());
}

QCoro::Task<QByteArray> PinDigester::salt()
{
    // Two first callers must not each create a salt: the second would
    // overwrite the first and orphan the digests made with it.
    while (m_loading)
        co_await qCoro(this, &PinDigester::saltSettled);
    // Still empty after another caller's load failed; the woken caller then tries the load itself.
    if (!m_salt.isEmpty())
        co_return m_salt;

    m_loading = true;
    // Held back so that the flag is cleared and the waiters are woken before the error leaves.
    std::exception_ptr error;
    try {
        m_salt = co_await readOrCreateSalt();
    } catch (...) {
        error = std::current_exception();
    }
    // Must precede the signal: a waiter that woke to a set flag would wait again.
    m_loading = false;
    Q_EMIT saltSettled();
    if (error)
        std::rethrow_exception(error);
    co_return m_salt;
}

QCoro::Task<QByteArray> PinDigester::readOrCreateSalt()
{
    const std::optional<QString> stored = co_await m_credentials->read(kSaltKey);
    if (stored) {
        const QByteArray decoded = QByteArray::fromBase64(stored->toLatin1());
        // A stored value of any other length counts as missing and is overwritten below; digests
        // made under an earlier salt then no longer match.
        if (decoded.size() == kSaltBytes)
            co_return decoded;
    }
    QByteArray fresh(kSaltBytes, Qt::Uninitialized);
    // The count is in 32-bit words, 16 / 4 = 4, so kSaltBytes must stay a multiple of 4 or the
    // last bytes would be left unset.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(fresh.data()), kSaltBytes / 4);
    // Written before it is returned, so if the write throws, no digest is made under an unsaved
    // salt.
    co_await m_credentials->write(kSaltKey, QString::fromLatin1(fresh.toBase64()));
    co_return fresh;
}
