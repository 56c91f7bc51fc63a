#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <memory>
#include <vector>

class QTcpSocket;

// A network printer stood in for by a TCP listener on 127.0.0.1. It
// records what each connection sends, or misbehaves as told:
// - record: accepts and keeps every byte until the peer closes (all of
//   them: the status requests too), and answers each status request as a
//   ready printer does;
// - silent: records like record but never answers a status request;
// - paperOut: records, and answers the status request: out of paper;
// - refuse: nothing listens on its port, so a connect is refused;
// - stall: the listener's queue is full, so a connect never completes;
// - closeMidJob: accepts, reads `readBeforeClose` bytes, then drops the
//   connection with the rest unread;
// - neverRead: accepts and never reads (a jammed printer): what its small
//   receive buffer holds is all it takes;
// - readThenStall: reads `readBeforeClose` bytes, then stops reading and
//   keeps the connection.
class LoopbackPrinter : public QObject {
    Q_OBJECT
public:
    enum class Mode { record, silent, paperOut, refuse, stall, closeMidJob, neverRead, readThenStall };
    // What the stalling modes' kernel takes in before it stops the sender.
    static constexpr int kReceiveBuffer = 4096;

    // Listens on the address and port (0: a free one); printers of one test
    // share a port on different loopback addresses (127.0.0.x).
    LoopbackPrinter(Mode mode, const QString& address, quint16 port = 0, qint64 readBeforeClose = 16);
    ~LoopbackPrinter() override;

    quint16 port() const { return m_port; }
    QString address() const { return m_address; }
    // What each finished connection sent, in the order they ended: every
    // byte of it.
    const QList<QByteArray>& jobs() const { return m_jobs; }
    // A document as the terminal puts it on the wire: the first to a
    // printer in a run is preceded by the status request, and every one is
    // followed by it.
    static QByteArray firstOnWire(const QByteArray& document);
    static QByteArray onWire(const QByteArray& document);
    int connections() const { return m_connections; }
    // Bytes read so far by the stalling modes.
    qint64 bytesRead() const { return m_bytesRead; }

private:
    void accept();
    void answerStatus(QTcpSocket& socket, const QByteArray& received);

    Mode m_mode;
    qint64 m_readBeforeClose;
    QString m_address;
    quint16 m_port = 0;
    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_fillers;
    QList<QByteArray> m_jobs;
    int m_connections = 0;
    qint64 m_bytesRead = 0;
    std::vector<QTcpSocket*> m_held;
};
