/*
 * Plays a kitchen screen over loopback TCP, with its behaviour fixed at construction. Four
 * behaviours go through a Qt server whose connections arrive in accepted(); the stalling one uses
 * a raw socket that nothing accepts from. In record mode the bytes gather over readyRead signals,
 * and the message is checked and stored when the peer disconnects. An event loop must therefore
 * run, and the sender must close, before messages() or faults() change.
 */
#include "support/kitchen_screen_listener.h"

#include "support/kitchen_message_check.h"

#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr quint16 kScreenPort = 4040;

// The upper bounds are exclusive. The second octet runs from 1 to 254, which keeps clear of
// 127.0.x.y where ordinary local services sit, and the last octet is never 0 or 255.
QString randomLoopbackAddress()
{
    QRandomGenerator* random = QRandomGenerator::global();
    return QStringLiteral("127.%1.%2.%3")
        .arg(random->bounded(1, 255))
        .arg(random->bounded(0, 256))
        .arg(random->bounded(1, 255));
}

sockaddr_in socketAddress(const QString& address)
{
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = htons(kScreenPort);
    inet_pton(AF_INET, address.toLatin1().constData(), &in.sin_addr);
    return in;
}

} // namespace

KitchenScreenListener::KitchenScreenListener(Behaviour behaviour, QObject* parent)
    : QObject(parent), m_behaviour(behaviour)
{
    // An address may already be taken, so up to 20 are tried. If all fail, isListening() stays
    // false and address() still names the last one tried, so check isListening() first.
    for (int attempt = 0; attempt < 20 && !m_listening; ++attempt)
        m_listening = listenOn(randomLoopbackAddress());
}

KitchenScreenListener::KitchenScreenListener(Behaviour behaviour, const QString& address, QObject* parent)
    : QObject(parent), m_behaviour(behaviour)
{
    m_listening = listenOn(address);
}

KitchenScreenListener::~KitchenScreenListener()
{
    for (int fd : m_fillers)
        ::close(fd);
    if (m_stallFd >= 0)
        ::close(m_stallFd);
}

QString KitchenScreenListener::unusedAddress()
{
    // Binding and closing again proves nothing else holds the port there.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString address = randomLoopbackAddress();
        QTcpServer probe;
        if (probe.listen(QHostAddress(address), kScreenPort))
            return address;
    }
    return {};
}

bool KitchenScreenListener::listenOn(const QString& address)
{
    m_address = address;
    if (m_behaviour != Behaviour::stall) {
        if (!m_server.listen(QHostAddress(address), kScreenPort))
            return false;
        if (m_behaviour == Behaviour::neverRead || m_behaviour == Behaviour::readThenStall) {
            // Accepted connections inherit the buffer size of the listening socket, so setting it
            // here covers each of them before any data arrives.
            const int size = kReceiveBuffer;
            ::setsockopt(int(m_server.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        }
        connect(&m_server, &QTcpServer::newConnection, this, &KitchenScreenListener::accepted);
        return true;
    }
    // A queue of one pending connection, taken by a filler that is never
    // accepted: the kernel drops every further connection attempt.
    m_stallFd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;
    ::setsockopt(m_stallFd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    const sockaddr_in in = socketAddress(address);
    if (::bind(m_stallFd, reinterpret_cast<const sockaddr*>(&in), sizeof in) != 0 || ::listen(m_stallFd, 0) != 0) {
        ::close(m_stallFd);
        // The descriptor is already closed; -1 keeps the destructor from closing the same number
        // again, which could by then belong to another socket.
        m_stallFd = -1;
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        // Non-blocking, because a connect that finds the queue full would otherwise hang this
        // thread. The descriptors stay open until the destructor, since closing them would give up
        // the hold on the queue.
        const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(filler, F_SETFL, O_NONBLOCK);
        ::connect(filler, reinterpret_cast<const sockaddr*>(&in), sizeof in);
        m_fillers.append(filler);
    }
    return true;
}

void KitchenScreenListener::accepted()
{
    // One newConnection signal may stand for several waiting connections, so the queue is drained
    // on each call.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        if (m_behaviour == Behaviour::closeEarly) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (m_behaviour == Behaviour::neverRead || m_behaviour == Behaviour::readThenStall) {
            // Qt may hold a byte, or what is read before stalling, and no more.
            const qint64 takes = m_behaviour == Behaviour::neverRead ? 1 : kStallAfter;
            socket->setReadBufferSize(takes);
            if (m_behaviour == Behaviour::readThenStall) {
                auto read = std::make_shared<qint64>(0);
                // The shared count outlives this call and caps the total over all signals: if 600
                // bytes come first, the next read takes at most 424 of the 1024. After that Qt's
                // buffer fills, then the kernel's, and the sender is held up.
                connect(socket, &QTcpSocket::readyRead, this, [socket, read, takes] {
                    if (*read < takes)
                        *read += socket->read(takes - *read).size();
                });
            }
            continue;
        }
        auto* received = new QByteArray;
        connect(socket, &QTcpSocket::readyRead, socket, [socket, received] { *received += socket->readAll(); });
        // Bytes that arrived with the close may still be buffered, so they are read before the
        // check. A faulty message is still added to m_messages, next to its entry in m_faults.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, received] {
            *received += socket->readAll();
            // A screen built to the message refuses anything else: so does
            // this one, failing the test that sent it.
            const QString fault = kitchenMessageFault(*received);
            if (!fault.isEmpty()) {
                m_faults.append(fault);
                QTest::qFail(qPrintable(QStringLiteral("a kitchen screen got a message it cannot read: ") + fault),
                             __FILE__, __LINE__);
            }
            m_messages.append(*received);
            delete received;
            socket->deleteLater();
        });
    }
}
