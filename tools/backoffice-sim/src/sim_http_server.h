#pragma once

#include <QAbstractHttpServer>

#include <QList>
#include <QPair>

#include <functional>

class QHttpServerRequest;
class QHttpServerResponder;
class QTcpSocket;

// Hands every request to one function, so that logging, faults, the token
// check and routing happen in one place for all routes. A request the
// function does not answer stays open until the client gives up.
class SimHttpServer : public QAbstractHttpServer {
    Q_OBJECT

public:
    using Dispatch = std::function<void(const QHttpServerRequest&, QTcpSocket*)>;

    explicit SimHttpServer(Dispatch dispatch, QObject* parent = nullptr);

    using Headers = QList<QPair<QByteArray, QByteArray>>;

    static void respond(const QHttpServerRequest& request, QTcpSocket* socket, int status,
                        const QByteArray& contentType, const QByteArray& body, const Headers& extra = {});
    // An answer written straight to the connection, for one given later
    // than its request.
    static void writeLater(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body);
    // Starts an answer that promises more body than it sends, and closes
    // the connection.
    static void dropMidAnswer(QTcpSocket* socket, int status, const QByteArray& body);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    // Required by the base class; not reached, since handleRequest takes every request.
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Dispatch m_dispatch;
};
