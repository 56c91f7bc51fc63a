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
// - record: accepts and keeps every byte until the peer closes;
// - refuse: nothing listens on its port, so a connect is refused;
// - stall: the listener's queue is full, so a connect never completes;
// - closeMidJob: accepts, reads `readBeforeClose` bytes, then drops the
//   connection with the rest unread.
class LoopbackPrinter : public QObject {
    Q_OBJECT
public:
    enum class Mode { record, refuse, stall, closeMidJob };

    // Listens on the address and port (0: a free one); printers of one test
    // share a port on different loopback addresses (127.0.0.x).
    LoopbackPrinter(Mode mode, const QString& address, quint16 port = 0, qint64 readBeforeClose = 16);
    ~LoopbackPrinter() override;

    quint16 port() const { return m_port; }
    QString address() const { return m_address; }
    // What each finished connection sent, in the order they ended.
    const QList<QByteArray>& jobs() const { return m_jobs; }
    int connections() const { return m_connections; }

private:
    void accept();

    Mode m_mode;
    qint64 m_readBeforeClose;
    QString m_address;
    quint16 m_port = 0;
    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_fillers;
    QList<QByteArray> m_jobs;
    int m_connections = 0;
};
