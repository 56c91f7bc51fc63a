#include "core/api/await_response.h"

#include "core/api/reply_body_reader.h"
#include "core/result/exceptions.h"
#include "core/result/failure.h"

#include <QCoro/QCoroFuture>
#include <QNetworkReply>

#include <memory>

namespace {

// Errors below the HTTP layer: socket, time-out, proxy.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// No connection was made, so nothing of the request reached the server.
bool isNeverConnected(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

// Shorter than its Content-Length. A compressed answer is left alone: Qt
// hands over the inflated body, which the length does not describe.
bool isTruncated(const QNetworkReply& reply, const QByteArray& body)
{
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    return announced.isValid() && !reply.hasRawHeader("Content-Encoding") && body.size() < announced.toLongLong();
}

} // namespace

void DeleteLater::operator()(QObject* object) const
{
    object->deleteLater();
}

QCoro::Task<ApiResponse> awaitResponse(QNetworkReply* rawReply)
{
    std::unique_ptr<QNetworkReply, DeleteLater> reply(rawReply);
    // The body is taken as it arrives, in steps between other events,
    // rather than all at once at its end.
    const auto reader = std::make_unique<ReplyBodyReader>(reply.get());
    const QFuture<void> read = reader->done();
    co_await read;

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isNeverConnected(reply->error()))
        throw ConnectionException(kConnectionErrorText);
    if (isTransportError(reply->error()) || !status.isValid())
        throw LostAnswerException(kConnectionErrorText);
    QByteArray body = reader->takeBody();
    // An answer cut short is a lost answer, whatever its status said: Qt may
    // report the status's own error instead of the closed connection.
    if (isTruncated(*reply, body))
        throw LostAnswerException(kConnectionErrorText);
    co_return ApiResponse(status.toInt(), reply->rawHeader("Content-Type"), std::move(body));
}
