#pragma once

#include "core/clock/clock_timer.h"
#include "platform/net/tcp_watch.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

// One message to one kitchen screen: connect, write, wait until the screen
// has acknowledged every byte (without resetting the connection), close.
// Whatever happens, it ends within the time limit (on the program's clock).
class KitchenScreenTransfer : public QObject {
    Q_OBJECT
public:
    // How often the unacknowledged bytes are looked at.
    static constexpr std::chrono::milliseconds kAckPoll{5};

    KitchenScreenTransfer(QString address, quint16 port, QByteArray message, std::chrono::milliseconds limit);

    // Finishes once the transfer has ended; error() then tells how.
    QFuture<void> done() { return m_done.future(); }
    // Why the screen did not get the message; none once it was written and closed.
    const std::optional<QString>& error() const { return m_error; }

private:
    void connected();
    void disconnected();
    void failed(QAbstractSocket::SocketError error);
    void timedOut();
    void bytesHandedOver(qint64 count);
    // Ends the transfer once the screen has every byte.
    void checkTaken();
    bool taken() const;
    void finish(std::optional<QString> error);

    QTcpSocket m_socket;
    ClockTimer m_deadline;
    // How often the unacknowledged bytes are looked at: a cadence, not a wait.
    QTimer m_poll;
    std::unique_ptr<TcpWatch> m_watch;
    qint64 m_handedOver = 0;
    QString m_address;
    QByteArray m_message;
    QPromise<void> m_done;
    std::optional<QString> m_error;
    bool m_written = false;
    bool m_finished = false;
};
