/*
 * Lets one process hold a folder and has later ones wake it. In claim the lock file decides who
 * holds the folder; the winner then listens on a local socket, while a loser connects to that
 * socket, sends a short message and gets false. Both derive the socket's name from the folder, so
 * they need no other arrangement to meet. A newline reaching the holder becomes
 * activationRequested.
 */
#include "platform/instance/single_instance.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {

constexpr int kWaitMs = 1000;
const QByteArray kComeForward = QByteArrayLiteral("show\n");

} // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), m_folder(std::move(folder)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& folder)
{
    // Hashing the absolute path gives a relative and an absolute spelling of the folder the same
    // name, and keeps it at 37 characters however long the path is.
    const QByteArray path = QDir(folder).absolutePath().toUtf8();
    return QStringLiteral("pos-terminal-")
           + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}

bool SingleInstance::claim()
{
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("pos-terminal.lock")));
    // A lock whose process is gone counts as stale and is taken over.
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            m_lock.reset();
            askRunningCopyToComeForward();
            return false;
        }
        // The folder refuses the lock file: the store's own lock still keeps
        // a second copy from writing.
        qWarning().noquote() << "No se pudo crear el bloqueo de instancia única en" << m_folder;
        return true;
    }

    // The removal below must come after the lock is won; done earlier, it would take the socket
    // away from a running copy.
    const QString name = serverName(m_folder);
    // A socket left by a copy that died would refuse the listen.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket this copy still holds the lock, so later copies end without bringing it
    // forward.
    if (!m_server->listen(name)) {
        qWarning().noquote() << "No se pudo escuchar en" << name << ":" << m_server->errorString();
        return true;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains('\n'))
                    Q_EMIT activationRequested();
            });
        }
    });
    return true;
}

void SingleInstance::askRunningCopyToComeForward() const
{
    QLocalSocket socket;
    socket.connectToServer(serverName(m_folder));
    // The waits block without needing an event loop, each for a second at most.
    if (!socket.waitForConnected(kWaitMs))
        return;
    socket.write(kComeForward);
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
}
