#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <memory>

class CredentialStore;

// Turns a PIN into the salted one-way digest that the local store keeps in
// its place. The salt is random per installation and lives in the
// credential store; every writer and the PIN check go through this class,
// so all digests of one installation are comparable. A digest takes tens of
// milliseconds, so it is computed on a worker thread of this digester's
// own; that one thread ends the digests in the order they were asked for.
class PinDigester : public QObject {
    Q_OBJECT
public:
    static inline const QString kSaltKey = QStringLiteral("pinSalt");
    static constexpr int kSaltBytes = 16;
    static constexpr int kIterations = 20000;
    static constexpr int kKeyBytes = 32;

    explicit PinDigester(std::shared_ptr<CredentialStore> credentials, QObject* parent = nullptr);

    // The digest of the PIN as text, computed off the calling thread. Throws
    // when the salt can be neither read nor created.
    QCoro::Task<QString> digest(QString pin);
    // The digests of the PINs, in their order, computed on the worker pool:
    // each takes tens of milliseconds, too long for the event loop.
    QCoro::Task<QStringList> digestAll(QStringList pins);

    // PBKDF2-HMAC-SHA256 of the PIN under the salt, as lower-case hex.
    static QString digestWith(const QString& pin, const QByteArray& salt);

Q_SIGNALS:
    void saltSettled();

private:
    QCoro::Task<QByteArray> salt();
    QCoro::Task<QByteArray> readOrCreateSalt();

    std::shared_ptr<CredentialStore> m_credentials;
    QThreadPool m_worker;
    QByteArray m_salt;
    bool m_loading = false;
};
