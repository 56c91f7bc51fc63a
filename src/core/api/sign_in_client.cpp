/*
 * Builds the sign-in POST and leaves the wait to awaitResponse, whose answer or exception passes
 * straight to the caller.
 */
#include "core/api/sign_in_client.h"

#include "core/api/api_client.h"
#include "core/api/await_response.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

SignInClient::SignInClient(QUrl baseUrl, std::chrono::milliseconds timeout)
    : m_baseUrl(std::move(baseUrl)), m_timeout(timeout)
{
}

SignInClient::Headers SignInClient::basicAuthHeaders(const QString& user, const QString& password)
{
    // User "ana" with password "x" joins to "ana:x" and becomes "YW5hOng=".
    const QByteArray credentials = (user + QLatin1Char(':') + password).toUtf8().toBase64();
    return {{QByteArrayLiteral("authorization"), "Basic " + credentials},
            {QByteArrayLiteral("Content-type"), QByteArrayLiteral("application/json")}};
}

QCoro::Task<ApiResponse> SignInClient::send(QString email, QString password)
{
    QNetworkRequest request(ApiClient::joinUrl(m_baseUrl, QStringLiteral("/auth/sign-in")));
    for (const auto& [name, value] : basicAuthHeaders(email, password))
        request.setRawHeader(name, value);
    // A redirect is returned as its own 3xx answer, so the credentials are not sent on to another
    // address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt aborts the transfer when no bytes move for this long; zero sets no limit.
    request.setTransferTimeout(static_cast<int>(m_timeout.count()));

    // Closed once the reply is done, whatever the outcome.
    std::unique_ptr<QNetworkAccessManager, DeleteLater> http(new QNetworkAccessManager);
    // Awaiting here keeps the manager alive in the coroutine's frame until the reply is done.
    co_return co_await awaitResponse(http->post(request, QByteArray()));
}
