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
    responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(body.size()));
    responder.writeBody(body);
}

bool SimHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    m_dispatch(request, socket);
    return true;
}

void SimHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    respond(request, socket, 404, QByteArrayLiteral("application/json"), QByteArrayLiteral("{}"));
}
