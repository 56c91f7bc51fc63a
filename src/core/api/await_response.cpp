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
    if (isTransportError(reply->error()) || !status.isValid())
        throw ConnectionException(kConnectionErrorText);
    co_return ApiResponse(status.toInt(), reply->rawHeader("Content-Type"), reader->takeBody());
}
