#include "features/kitchen/data/kitchen_screen_transfer.h"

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
    connect(&m_deadline, &ClockTimer::timeout, this, &KitchenScreenTransfer::timedOut);
    m_deadline.start(limit);
    m_socket.connectToHost(address, port);
}

void KitchenScreenTransfer::connected()
{
    m_socket.write(m_message);
    m_written = true;
    // Closes once every byte has gone out; nothing is read back.
    m_socket.disconnectFromHost();
}

void KitchenScreenTransfer::disconnected()
{
    if (m_written && m_socket.bytesToWrite() == 0)
        finish(std::nullopt);
    else
        finish(textFor(QAbstractSocket::RemoteHostClosedError, m_address));
}

void KitchenScreenTransfer::failed(QAbstractSocket::SocketError error)
{
    // The screen may close its side as soon as it has the message.
    if (error == QAbstractSocket::RemoteHostClosedError && m_written && m_socket.bytesToWrite() == 0) {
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
    // No signal of the socket reaches this object any more.
    m_socket.disconnect(this);
    m_socket.abort();
    m_done.finish();
}
