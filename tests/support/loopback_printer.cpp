/*
 * Stands in for a network printer with a TCP server whose mode decides how each connection is
 * treated. The constructor listens and, for the refusing and stalling modes, puts the port into
 * its final state before returning. The other modes take connections in accept(), which wires up
 * handlers that read, answer status requests or cut the connection. Those handlers run from the
 * event loop, so jobs() and bytesRead() grow only while it turns.
 */
#include "support/loopback_printer.h"

#include "platform/escpos/printer_status.h"

#include <QTcpSocket>
#include <QTest>

#include <sys/socket.h>

LoopbackPrinter::LoopbackPrinter(Mode mode, const QString& address, quint16 port, qint64 readBeforeClose)
    : m_mode(mode), m_readBeforeClose(readBeforeClose), m_address(address)
{
    // The backlog is applied when listening starts, so it has to be set before listen().
    if (mode == Mode::stall) {
        // One pending connection fills the queue; later ones hang in their
        // handshake.
        m_server.setListenBacklogSize(0);
    }
    if (!m_server.listen(QHostAddress(address), port))
        qFatal("the loopback printer cannot listen on %s:%d", qPrintable(address), int(port));
    // Read back because port 0 lets the system choose. It is kept in m_port since the refusing
    // mode closes the server next, and port() must still name the port to try.
    m_port = m_server.serverPort();
    if (mode == Mode::neverRead || mode == Mode::readThenStall) {
        // Accepted connections take the listener's buffer: a small one
        // fills up quickly, as a jammed printer's does.
        const int size = kReceiveBuffer;
        ::setsockopt(int(m_server.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }

    switch (mode) {
    case Mode::refuse:
        m_server.close();
        break;
    case Mode::stall:
        // Without the pause Qt would accept the waiting connections itself and keep making room in
        // the queue.
        m_server.pauseAccepting();
        // Four fillers are started but only the first is awaited, as the others may never finish
        // their handshake.
        for (int i = 0; i < 4; ++i) {
            auto filler = std::make_unique<QTcpSocket>();
            filler->connectToHost(QHostAddress(address), m_port);
            m_fillers.push_back(std::move(filler));
        }
        // The first filler's finished handshake fills the queue.
        if (!QTest::qWaitFor([this] { return m_fillers.front()->state() == QAbstractSocket::ConnectedState; }))
            qFatal("the loopback printer's queue could not be filled");
        break;
    default:
        connect(&m_server, &QTcpServer::newConnection, this, &LoopbackPrinter::accept);
        break;
    }
}

LoopbackPrinter::~LoopbackPrinter() = default;

void LoopbackPrinter::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        auto received = std::make_shared<QByteArray>();
        if (m_mode == Mode::neverRead || m_mode == Mode::readThenStall) {
            // Qt would read everything into its own buffer: it may hold one
            // byte (or what is read before stalling) and no more.
            const qint64 takes = m_mode == Mode::neverRead ? 1 : m_readBeforeClose;
            socket->setReadBufferSize(takes);
            if (m_mode == Mode::readThenStall) {
                // `received` is shared by the handlers and lives as long as they do. With a limit
                // of 16, a first read of 10 bytes leaves room for 6; later signals read nothing,
                // so the unread data backs up to the sender.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, received, takes] {
                    if (received->size() < takes) {
                        received->append(socket->read(takes - received->size()));
                        m_bytesRead = received->size();
                    }
                });
            }
            m_held.push_back(socket);
            continue;
        }
        if (m_mode == Mode::closeMidJob) {
            socket->setReadBufferSize(m_readBeforeClose);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
                received->append(socket->read(m_readBeforeClose - received->size()));
                // The job is stored once exactly m_readBeforeClose bytes are in, and abort() then
                // drops the connection without waiting for the rest. A peer that closes before the
                // limit leaves no job.
                if (received->size() >= m_readBeforeClose) {
                    m_jobs.append(*received);
                    socket->abort();
                    socket->deleteLater();
                }
            });
            continue;
        }
        // The whole of what has come so far is passed on, not just the latest piece, so a status
        // request split over two reads is still recognised.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            received->append(socket->readAll());
            answerStatus(*socket, *received);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, received] {
            // Picks up bytes that arrived together with the close, so the job is complete when it
            // is stored.
            received->append(socket->readAll());
            m_jobs.append(*received);
            socket->deleteLater();
        });
    }
}

QByteArray LoopbackPrinter::firstOnWire(const QByteArray& document)
{
    return PrinterStatus::request() + onWire(document);
}

QByteArray LoopbackPrinter::onWire(const QByteArray& document)
{
    return document + PrinterStatus::request();
}

void LoopbackPrinter::answerStatus(QTcpSocket& socket, const QByteArray& received)
{
    // Replies only when the bytes so far end with a request; a document still on its way gets no
    // answer.
    if (m_mode == Mode::silent || !received.endsWith(PrinterStatus::request()))
        return;
    // Ready: online, paper present. Out of paper: offline, paper end.
    socket.write(m_mode == Mode::paperOut ? QByteArrayLiteral("\x1A\x72") : QByteArrayLiteral("\x12\x12"));
}
