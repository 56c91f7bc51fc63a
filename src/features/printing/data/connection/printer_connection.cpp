/*
 * Carries a document to one printer, either over a TCP socket or through a spooler queue,
 * depending on the kind of the device set last. A network job needs setPrinter, then connect, then
 * printBytes, because the socket opened by connecting is the one the send writes to and closes. A
 * spooler job holds nothing open in between: checking the queue and handing over the bytes are
 * separate calls run off the calling thread. Without a device, connecting and printing both fail
 * as unreachable.
 */
#include "features/printing/data/connection/printer_connection.h"

#include "core/concurrency/run_off_thread.h"
#include "features/printing/data/connection/socket_wait.h"
#include "platform/spooler/spooler.h"

#include <QHostAddress>
#include <QTcpSocket>

PrinterConnection::PrinterConnection(std::shared_ptr<Spooler> spooler, quint16 port)
    : m_spooler(std::move(spooler)), m_port(port)
{
}

PrinterConnection::~PrinterConnection()
{
    disconnect();
}

void PrinterConnection::setPrinter(const PrinterDevice& device)
{
    // The open socket belongs to the former device; if it stayed, sendNetwork would find it
    // connected and print there.
    disconnect();
    m_device = device;
}

QCoro::Task<PrintOutcome> PrinterConnection::connect()
{
    if (!m_device)
        co_return PrintOutcome::failed(PrintErrors::unreachable);
    if (m_device->kind == PrinterDevice::Kind::spooler) {
        auto checking = checkSpooler();
        co_return co_await checking;
    }
    auto connecting = connectNetwork();
    co_return co_await connecting;
}

QCoro::Task<PrintOutcome> PrinterConnection::printBytes(QByteArray bytes)
{
    if (!m_device)
        co_return PrintOutcome::failed(PrintErrors::unreachable);
    if (m_device->kind == PrinterDevice::Kind::spooler) {
        auto sending = sendSpooler(std::move(bytes));
        co_return co_await sending;
    }
    auto sending = sendNetwork(std::move(bytes));
    co_return co_await sending;
}

void PrinterConnection::disconnect()
{
    if (!m_socket)
        return;
    // Closes at once and drops whatever the socket still buffers, so on success sendNetwork waits
    // for an empty buffer before it gets here.
    m_socket->abort();
    m_socket.reset();
}

QCoro::Task<PrintOutcome> PrinterConnection::connectNetwork()
{
    disconnect();
    const QHostAddress address(m_device->address);
    // Only an IP address is taken: a host name would be looked up without
    // any limit of ours.
    if (address.isNull())
        co_return PrintOutcome::failed(PrintErrors::unreachable);
    m_socket = std::make_unique<QTcpSocket>();
    QTcpSocket& socket = *m_socket;
    socket.connectToHost(address, m_port);
    // A socket error ends the wait too, so a refused connection fails without using up the 5000
    // ms.
    auto connecting =
        waitOnSocket(socket, [&socket] { return socket.state() == QAbstractSocket::ConnectedState; }, kConnectLimit);
    const bool connected = co_await connecting;
    if (!connected) {
        disconnect();
        co_return PrintOutcome::failed(PrintErrors::unreachable);
    }
    co_return PrintOutcome::delivered();
}

QCoro::Task<PrintOutcome> PrinterConnection::sendNetwork(QByteArray bytes)
{
    // A connection closed by the printer since connectNetwork fails here, before any byte of the
    // document is queued.
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        co_return PrintOutcome::failed(PrintErrors::unreachable);
    QTcpSocket& socket = *m_socket;
    // The write only queues the bytes in the socket; an empty document returns 0, equal to its
    // size, and goes on.
    if (socket.write(bytes) != bytes.size()) {
        disconnect();
        co_return PrintOutcome::failed(PrintErrors::notSent);
    }
    // Written means handed over to the system as a whole: nothing left in
    // the socket's buffer while the connection still stands.
    auto writing = waitOnSocket(
        socket,
        [&socket] { return socket.state() == QAbstractSocket::ConnectedState && socket.bytesToWrite() == 0; },
        kSendLimit);
    const bool written = co_await writing;
    if (!written) {
        disconnect();
        co_return PrintOutcome::failed(PrintErrors::notSent);
    }
    // Unlike abort, this lets pending data go out before closing. The wait below has its own
    // limit, so a send can take up to 15000 ms for writing plus 15000 ms for closing.
    socket.disconnectFromHost();
    auto closing = waitOnSocket(
        socket, [&socket] { return socket.state() == QAbstractSocket::UnconnectedState; }, kSendLimit);
    co_await closing; // the document is out either way
    disconnect();
    co_return PrintOutcome::delivered();
}

QCoro::Task<PrintOutcome> PrinterConnection::checkSpooler()
{
    // The lambda holds its own copies of the spooler pointer and the queue name, so the work on
    // the other thread reads nothing of this object.
    auto checking = runOffThread([spooler = m_spooler, queue = m_device->name] { return spooler->checkQueue(queue); });
    const SpoolerOutcome outcome = co_await checking;
    co_return outcome.ok() ? PrintOutcome::delivered() : PrintOutcome::failed(outcome.error);
}

QCoro::Task<PrintOutcome> PrinterConnection::sendSpooler(QByteArray bytes)
{
    auto sending = runOffThread([spooler = m_spooler, queue = m_device->name, bytes = std::move(bytes)] {
        return spooler->printRaw(queue, bytes, kDocumentName);
    });
    const SpoolerOutcome outcome = co_await sending;
    co_return outcome.ok() ? PrintOutcome::delivered() : PrintOutcome::failed(outcome.error);
}
