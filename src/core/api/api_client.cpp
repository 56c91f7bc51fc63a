/*
 * Sends JSON requests to the back office with the stored token attached. The public verbs only
 * choose the method and serialise the body; sendAuthorized does the rest, from reading the token
 * to awaiting the reply. Reads go out directly, while writes stream their body from a device that
 * can be read once.
 */
#include "core/api/api_client.h"

#include "core/api/await_response.h"
#include "core/api/one_shot_body.h"
#include "platform/credentials/credential_store.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

QUrl ApiClient::defaultBaseUrl()
{
    return QUrl(QStringLiteral(POS_API_BASE_URL));
}

ApiClient::ApiClient(std::shared_ptr<QNetworkAccessManager> http, std::shared_ptr<CredentialStore> credentials,
                     QUrl baseUrl, std::chrono::milliseconds timeout)
    : m_http(std::move(http)), m_credentials(std::move(credentials)), m_baseUrl(std::move(baseUrl)),
      m_timeout(timeout)
{
}

QUrl ApiClient::joinUrl(const QUrl& baseUrl, const QString& path)
{
    QString base = baseUrl.toString();
    // Stripping the slashes keeps them from doubling: a base ending in "/api//" and the path
    // "/orders" give "/api/orders". The path must bring its own leading slash, as none is added.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

QCoro::Task<ApiResponse> ApiClient::get(QString path)
{
    return sendAuthorized(Verb::Get, std::move(path), std::nullopt);
}

QCoro::Task<ApiResponse> ApiClient::post(QString path)
{
    return sendAuthorized(Verb::Post, std::move(path), std::nullopt);
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, QJsonObject body)
{
    return sendAuthorized(Verb::Post, std::move(path), QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QCoro::Task<ApiResponse> ApiClient::put(QString path)
{
    return sendAuthorized(Verb::Put, std::move(path), std::nullopt);
}

QCoro::Task<ApiResponse> ApiClient::put(QString path, QJsonObject body)
{
    return sendAuthorized(Verb::Put, std::move(path), QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QCoro::Task<ApiResponse> ApiClient::del(QString path)
{
    return sendAuthorized(Verb::Delete, std::move(path), std::nullopt);
}

QCoro::Task<ApiResponse> ApiClient::sendAuthorized(Verb verb, QString path, std::optional<QByteArray> body)
{
    // Read on every request so that a new sign-in takes effect at once.
    const std::optional<QString> token = co_await m_credentials->read(CredentialStore::kToken);

    QNetworkRequest request(joinUrl(m_baseUrl, path));
    // Asks for the connection to be closed after the answer instead of being kept for another
    // request.
    request.setRawHeader("Connection", "close");
    // Without a stored token the request still goes out, just without this header.
    if (token)
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    // A redirect answer is the back office's answer; the token must not
    // follow it elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt takes milliseconds here and treats 0 as no timeout.
    request.setTransferTimeout(static_cast<int>(m_timeout.count()));

    if (verb == Verb::Get)
        co_return co_await awaitResponse(m_http->get(request));

    // A write goes out once: its body cannot be rewound, so a connection
    // closed before the answer ends the reply instead of sending it again.
    const QByteArray bytes = body.value_or(QByteArray());
    auto* device = new OneShotBody(bytes);
    // With buffering turned off below, Qt cannot work out the length of a sequential body by
    // itself, so it is stated here.
    request.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    QNetworkReply* reply = nullptr;
    switch (verb) {
    case Verb::Post:
        reply = m_http->post(request, device);
        break;
    case Verb::Put:
        reply = m_http->put(request, device);
        break;
    case Verb::Delete:
        reply = m_http->sendCustomRequest(request, QByteArrayLiteral("DELETE"), device);
        break;
    // Get has already returned above; the case only completes the switch.
    case Verb::Get:
        break;
    }
    // The device has to live as long as the reply reads from it, so the reply becomes its owner
    // and deletes it.
    device->setParent(reply);
    co_return co_await awaitResponse(reply);
}
