#include "support/loopback_printer.h"

#include <QTcpSocket>
#include <QTest>

LoopbackPrinter::LoopbackPrinter(Mode mode, const QString& address, quint16 port, qint64 readBeforeClose)
    : m_mode(mode), m_readBeforeClose(readBeforeClose), m_address(address)
{
    if (mode == Mode::stall) {
        // One pending connection fills the queue; later ones hang in their
        // handshake.
        m_server.setListenBacklogSize(0);
    }
    if (!m_server.listen(QHostAddress(address), port))
        qFatal("the loopback printer cannot listen on %s:%d", qPrintable(address), int(port));
    m_port = m_server.serverPort();

    switch (mode) {
    case Mode::refuse:
        m_server.close();
        break;
    case Mode::stall:
        m_server.pauseAccepting();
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
        if (m_mode == Mode::closeMidJob) {
            socket->setReadBufferSize(m_readBeforeClose);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
                received->append(socket->read(m_readBeforeClose - received->size()));
                if (received->size() >= m_readBeforeClose) {
                    m_jobs.append(*received);
                    socket->abort();
                    socket->deleteLater();
                }
            });
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, [socket, received] { received->append(socket->readAll()); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, received] {
            received->append(socket->readAll());
            m_jobs.append(*received);
            socket->deleteLater();
        });
    }
}
