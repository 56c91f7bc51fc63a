#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <memory>

// A kitchen screen on a loopback address of its own (127.x.y.z), on the
// screens' port 4040, so that listeners of parallel tests never meet. Every
// message it receives whole is held against the screens' message
// (kitchenMessageFault); one that departs from it fails the running test.
class KitchenScreenListener : public QObject {
    Q_OBJECT
public:
    enum class Behaviour {
        record,     // accepts, reads the message to the end and keeps it
        stall,      // its accept queue is full: connections never complete
        closeEarly, // accepts and drops the connection at once, unread
        neverRead,  // accepts and never reads: its small buffer is all it takes
        readThenStall, // reads kStallAfter bytes, then stops reading
    };
    static constexpr int kReceiveBuffer = 4096;
    static constexpr qint64 kStallAfter = 1024;

    explicit KitchenScreenListener(Behaviour behaviour = Behaviour::record, QObject* parent = nullptr);
    // Listens on the address of another listener (which must be gone).
    KitchenScreenListener(Behaviour behaviour, const QString& address, QObject* parent = nullptr);
    ~KitchenScreenListener() override;

    bool isListening() const { return m_listening; }
    QString address() const { return m_address; }
    // Every message received whole, in the order their connections closed.
    const QList<QByteArray>& messages() const { return m_messages; }
    int connections() const { return m_connections; }
    // What was wrong with the messages that departed from the screens' one.
    const QStringList& faults() const { return m_faults; }

    // A loopback address where nothing listens on port 4040.
    static QString unusedAddress();

private:
    bool listenOn(const QString& address);
    void accepted();

    Behaviour m_behaviour;
    QString m_address;
    bool m_listening = false;
    QTcpServer m_server;
    int m_stallFd = -1;
    QList<int> m_fillers;
    QList<QByteArray> m_messages;
    QStringList m_faults;
    int m_connections = 0;
};
