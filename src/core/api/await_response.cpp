#include "core/api/await_response.h"

#include "core/result/exceptions.h"
#include "core/result/failure.h"

#include <QCoro/QCoroNetworkReply>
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
    co_await qCoro(reply.get()).waitForFinished();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportError(reply->error()) || !status.isValid())
        throw ConnectionException(kConnectionErrorText);
    co_return ApiResponse(status.toInt(), reply->rawHeader("Content-Type"), reply->readAll());
}
