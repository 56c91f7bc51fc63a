#pragma once

#include "core/clock/clock_timer.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QTcpSocket>

#include <chrono>
#include <optional>

// One message to one kitchen screen: connect, write every byte, close.
// Whatever happens, it ends within the time limit (on the program's clock).
class KitchenScreenTransfer : public QObject {
    Q_OBJECT
public:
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
    void finish(std::optional<QString> error);

    QTcpSocket m_socket;
    ClockTimer m_deadline;
    QString m_address;
    QByteArray m_message;
    QPromise<void> m_done;
    std::optional<QString> m_error;
    bool m_written = false;
    bool m_finished = false;
};
