#include "features/printing/data/connection/device_printer_connection.h"

#include "core/concurrency/run_off_thread.h"
#include "core/net/ipv4_address.h"
#include "features/printing/data/connection/socket_wait.h"
#include "platform/net/tcp_watch.h"
#include "platform/spooler/spooler.h"

#include <QHostAddress>
#include <QTcpSocket>

DevicePrinterConnection::DevicePrinterConnection(std::shared_ptr<Spooler> spooler, quint16 port)
    : m_spooler(std::move(spooler)), m_port(port)
{
}

OpenPrinterConnection DevicePrinterConnection::opener(std::shared_ptr<Spooler> spooler, quint16 port)
{
    return [spooler = std::move(spooler), port]() -> std::unique_ptr<PrinterConnection> {
        return std::make_unique<DevicePrinterConnection>(spooler, port);
    };
}

DevicePrinterConnection::~DevicePrinterConnection()
{
    disconnect();
}

void DevicePrinterConnection::setPrinter(const PrinterDevice& device)
{
    disconnect();
    m_device = device;
}

QCoro::Task<PrintOutcome> DevicePrinterConnection::connect()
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

QCoro::Task<PrintOutcome> DevicePrinterConnection::printBytes(QByteArray bytes, Confirm confirm)
{
    if (!m_device)
        co_return PrintOutcome::failed(PrintErrors::unreachable);
    if (m_device->kind == PrinterDevice::Kind::spooler) {
        auto sending = sendSpooler(std::move(bytes));
        co_return co_await sending;
    }
    auto sending = sendNetwork(std::move(bytes), confirm);
    co_return co_await sending;
}

void DevicePrinterConnection::disconnect()
{
    if (!m_socket)
        return;
    m_socket->abort();
    m_socket.reset();
    m_owed = 0;
}

QCoro::Task<PrintOutcome> DevicePrinterConnection::connectNetwork()
{
    disconnect();
    // Only an IP address is taken, its parts read as decimal: a host name
    // would be looked up without any limit of ours.
    const std::optional<QHostAddress> address = Ipv4Address::parse(m_device->address.trimmed());
    if (!address)
        co_return PrintOutcome::failed(PrintErrors::unreachable);
    m_socket = std::make_unique<QTcpSocket>();
    QTcpSocket& socket = *m_socket;
    socket.connectToHost(*address, m_port);
    auto connecting =
        waitOnSocket(socket, [&socket] { return socket.state() == QAbstractSocket::ConnectedState; }, kConnectLimit);
    const bool connected = co_await connecting;
    if (!connected) {
        disconnect();
        co_return PrintOutcome::failed(PrintErrors::unreachable);
    }
    co_return PrintOutcome::delivered();
}

QCoro::Task<PrinterStatus::Reading> DevicePrinterConnection::askStatus()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        co_return PrinterStatus::Reading::incomplete;
    const QByteArray request = PrinterStatus::request();
    if (m_socket->write(request) != request.size())
        co_return PrinterStatus::Reading::incomplete;
    ++m_owed;
    auto answering = awaitAnswer(std::make_shared<QByteArray>());
    co_return co_await answering;
}

QCoro::Task<PrinterStatus::Reading> DevicePrinterConnection::awaitAnswer(std::shared_ptr<QByteArray> answer)
{
    QTcpSocket& socket = *m_socket;
    // The answers owed to earlier requests come first: only the last one
    // speaks of the last request.
    const qsizetype skip = qsizetype(m_owed - 1) * 2;
    auto answered = [&socket, answer, skip] {
        if (socket.isOpen())
            answer->append(socket.readAll());
        return PrinterStatus::read(answer->mid(skip)) != PrinterStatus::Reading::incomplete
            || socket.state() != QAbstractSocket::ConnectedState;
    };
    auto settling = waitOnSocket(socket, answered, kSettleLimit);
    co_await settling;
    if (socket.isOpen())
        answer->append(socket.readAll());
    const PrinterStatus::Reading reading = PrinterStatus::read(answer->mid(skip));
    if (reading != PrinterStatus::Reading::incomplete && reading != PrinterStatus::Reading::unreadable)
        m_owed = 0;
    co_return reading;
}

QCoro::Task<PrintOutcome> DevicePrinterConnection::sendNetwork(QByteArray bytes, Confirm confirm)
{
    m_answer = PrinterStatus::Reading::incomplete;
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        co_return PrintOutcome::failed(PrintErrors::unreachable);
    QTcpSocket& socket = *m_socket;
    // The printer's side of the connection is looked at through a
    // descriptor of its own: it stays readable after the socket has closed.
    auto watch = std::make_shared<TcpWatch>(socket.socketDescriptor());
    auto answer = std::make_shared<QByteArray>();
    const bool withStatus = confirm == Confirm::withStatus;
    const QByteArray stream = withStatus ? bytes + PrinterStatus::request() : bytes;
    qint64 handedOver = 0;
    QObject counter;
    QObject::connect(&socket, &QAbstractSocket::bytesWritten, &counter, [&handedOver](qint64 n) { handedOver += n; });
    if (socket.write(stream) != stream.size()) {
        disconnect();
        co_return PrintOutcome::failed(PrintErrors::notSent);
    }
    if (withStatus)
        ++m_owed;
    // Written is not printed: the bytes count once the printer has
    // acknowledged every one of them, not when they sit in a buffer. From
    // here on, whatever goes wrong, the printer may have some of them.
    auto taken = [&socket, &handedOver, size = stream.size(), watch, answer] {
        if (socket.isOpen())
            answer->append(socket.readAll());
        if (handedOver < size)
            return false;
        const std::optional<qint64> unacknowledged = watch->unacknowledgedBytes();
        return !unacknowledged || *unacknowledged == 0;
    };
    auto draining = waitOnSocket(socket, taken, kSendLimit, kAckPoll);
    const bool drained = co_await draining;
    if ((!drained && !taken()) || watch->peer() == TcpWatch::Peer::reset) {
        disconnect();
        co_return PrintOutcome::failedAfterBytes(PrintErrors::notTaken);
    }
    if (!withStatus) {
        disconnect();
        co_return PrintOutcome::delivered();
    }
    // A printer that answers the status request has read the whole
    // document; one that closes or resets has said all it will.
    auto settling = awaitAnswer(answer);
    m_answer = co_await settling;
    PrintOutcome outcome = PrintOutcome::delivered();
    if (m_answer == PrinterStatus::Reading::offline)
        outcome = PrintOutcome::failedAfterBytes(PrintErrors::offline);
    else if (m_answer == PrinterStatus::Reading::paperEnd)
        outcome = PrintOutcome::failedAfterBytes(PrintErrors::paperEnd);
    else if (watch->peer() == TcpWatch::Peer::reset)
        outcome = PrintOutcome::failedAfterBytes(PrintErrors::notTaken);
    // No answer, or none that reads as a status: the bytes decide here, the
    // printer's line decides what silence means for this printer.
    disconnect();
    co_return outcome;
}

QCoro::Task<PrintOutcome> DevicePrinterConnection::checkSpooler()
{
    auto checking = runOffThread([spooler = m_spooler, queue = m_device->name] { return spooler->checkQueue(queue); });
    const SpoolerOutcome outcome = co_await checking;
    co_return outcome.ok() ? PrintOutcome::delivered() : PrintOutcome::failed(outcome.error);
}

QCoro::Task<PrintOutcome> DevicePrinterConnection::sendSpooler(QByteArray bytes)
{
    auto sending = runOffThread([spooler = m_spooler, queue = m_device->name, bytes = std::move(bytes)] {
        return spooler->printRaw(queue, bytes, kDocumentName);
    });
    const SpoolerOutcome outcome = co_await sending;
    co_return outcome.ok() ? PrintOutcome::delivered() : PrintOutcome::failed(outcome.error);
}
