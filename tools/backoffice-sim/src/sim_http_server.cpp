/*
 * Answers HTTP requests for the simulator in two ways. handleRequest passes each request to
 * m_dispatch, which gets the socket too and can answer at once through respond. writeLater and
 * dropMidAnswer need no request object: they put the bytes from head() on the socket themselves.
 */
#include "sim_http_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

SimHttpServer::SimHttpServer(Dispatch dispatch, QObject* parent)
    : QAbstractHttpServer(parent), m_dispatch(std::move(dispatch))
{
}

void SimHttpServer::respond(const QHttpServerRequest& request, QTcpSocket* socket, int status,
                            const QByteArray& contentType, const QByteArray& body, const Headers& extra)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(status));
    responder.writeHeader(QByteArrayLiteral("Content-Type"), contentType);
    for (const auto& [name, value] : extra)
        responder.writeHeader(name, value);
    // The length tells the client where the body ends when the connection stays open for further
    // requests.
    responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(body.size()));
    // A client that asks for its connection to be closed keeps none open.
    if (request.value(QByteArrayLiteral("Connection")).compare("close", Qt::CaseInsensitive) == 0)
        responder.writeHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
    responder.writeBody(body);
}

namespace {

// The length is a parameter of its own so that dropMidAnswer can announce more than it sends.
QByteArray head(int status, const QByteArray& contentType, qsizetype length)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Answer\r\nContent-Type: " + contentType
           + "\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
}

} // namespace

void SimHttpServer::writeLater(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body)
{
    socket->write(head(status, contentType, body.size()) + body);
    socket->flush();
}

void SimHttpServer::dropMidAnswer(QTcpSocket* socket, int status, const QByteArray& body)
{
    // Part of the promised body only, so the client sees a cut answer
    // rather than a connection closed before any answer (which it would
    // send again by itself).
    socket->write(head(status, QByteArrayLiteral("application/json"), body.size() + 1) + body.left(body.size() / 2));
    socket->flush();
    // Qt closes the socket only once pending bytes are written, so the partial answer still goes
    // out.
    socket->disconnectFromHost();
}

bool SimHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    m_dispatch(request, socket);
    // True even when m_dispatch has written nothing yet, so the base class does not answer in its
    // place.
    return true;
}

void SimHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    respond(request, socket, 404, QByteArrayLiteral("application/json"), QByteArrayLiteral("{}"));
}
