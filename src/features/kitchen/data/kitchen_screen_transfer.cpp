#include "features/kitchen/data/kitchen_screen_transfer.h"

#include "core/net/ipv4_address.h"

namespace {

QString textFor(QAbstractSocket::SocketError error, const QString& address)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("La pantalla de cocina rechazó la conexión");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("No se encontró la pantalla de cocina en la dirección \"%1\"").arg(address);
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("La pantalla de cocina cerró la conexión antes de recibir la orden");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("La pantalla de cocina no respondió a tiempo");
    default:
        return QStringLiteral("Se perdió la conexión con la pantalla de cocina");
    }
}

} // namespace

KitchenScreenTransfer::KitchenScreenTransfer(QString address, quint16 port, QByteArray message,
                                             std::chrono::milliseconds limit)
    : m_address(address), m_message(std::move(message))
{
    m_done.start();
    connect(&m_socket, &QTcpSocket::connected, this, &KitchenScreenTransfer::connected);
    connect(&m_socket, &QTcpSocket::disconnected, this, &KitchenScreenTransfer::disconnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &KitchenScreenTransfer::failed);
    connect(&m_socket, &QTcpSocket::bytesWritten, this, &KitchenScreenTransfer::bytesHandedOver);
    connect(&m_deadline, &ClockTimer::timeout, this, &KitchenScreenTransfer::timedOut);
    connect(&m_poll, &QTimer::timeout, this, &KitchenScreenTransfer::checkTaken);
    m_deadline.start(limit);
    // Only an IPv4 address, its parts read as decimal: the system would read
    // "010" as octal, and a host name would be looked up without our limit.
    const std::optional<QHostAddress> host = Ipv4Address::parse(address.trimmed());
    if (!host) {
        QMetaObject::invokeMethod(
            this, [this] { finish(textFor(QAbstractSocket::HostNotFoundError, m_address)); }, Qt::QueuedConnection);
        return;
    }
    m_socket.connectToHost(*host, port);
}

void KitchenScreenTransfer::connected()
{
    m_watch = std::make_unique<TcpWatch>(m_socket.socketDescriptor());
    m_socket.write(m_message);
    m_written = true;
    // Nothing is read back; the message counts once the screen has
    // acknowledged every byte of it.
    m_poll.start(kAckPoll);
}

void KitchenScreenTransfer::bytesHandedOver(qint64 count)
{
    m_handedOver += count;
    checkTaken();
}

bool KitchenScreenTransfer::taken() const
{
    if (!m_written || m_handedOver < m_message.size())
        return false;
    const std::optional<qint64> unacknowledged = m_watch ? m_watch->unacknowledgedBytes() : std::nullopt;
    return (!unacknowledged || *unacknowledged == 0) && (!m_watch || m_watch->peer() != TcpWatch::Peer::reset);
}

void KitchenScreenTransfer::checkTaken()
{
    if (taken())
        finish(std::nullopt);
}

void KitchenScreenTransfer::disconnected()
{
    finish(taken() ? std::nullopt : std::optional(textFor(QAbstractSocket::RemoteHostClosedError, m_address)));
}

void KitchenScreenTransfer::failed(QAbstractSocket::SocketError error)
{
    // The screen may close its side as soon as it has the message.
    if (error == QAbstractSocket::RemoteHostClosedError && taken()) {
        finish(std::nullopt);
        return;
    }
    finish(textFor(error, m_address));
}

void KitchenScreenTransfer::timedOut()
{
    finish(textFor(QAbstractSocket::SocketTimeoutError, m_address));
}

void KitchenScreenTransfer::finish(std::optional<QString> error)
{
    if (m_finished)
        return;
    m_finished = true;
    m_error = std::move(error);
    m_deadline.stop();
    m_poll.stop();
    // No signal of the socket reaches this object any more.
    m_socket.disconnect(this);
    // Every byte was acknowledged: an orderly close, not a reset.
    if (!m_error && m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.disconnectFromHost();
    else
        m_socket.abort();
    m_done.finish();
}
