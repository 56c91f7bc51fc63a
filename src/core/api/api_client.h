#pragma once

#include "core/api/api_response.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class CredentialStore;
class QNetworkAccessManager;
class QNetworkRequest;

// The authorised client of the back office. Before every request it reads
// the bearer token from the credential store (never cached) and sets the
// JSON content type; no connection is kept alive and nothing is retried:
// a write is sent once, whatever the connection does (a GET may be sent
// again by the transport). A request without an answer within the time
// limit ends with ConnectionException.
class ApiClient {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};

    // The compiled-in base URL of the back office.
    static QUrl defaultBaseUrl();

    ApiClient(std::shared_ptr<QNetworkAccessManager> http, std::shared_ptr<CredentialStore> credentials,
              QUrl baseUrl = defaultBaseUrl(), std::chrono::milliseconds timeout = kDefaultTimeout);

    // Paths are relative to the base URL and may carry a query:
    // "/restaurants/3?images=true".
    QCoro::Task<ApiResponse> get(QString path);
    QCoro::Task<ApiResponse> post(QString path);
    QCoro::Task<ApiResponse> post(QString path, QJsonObject body);
    QCoro::Task<ApiResponse> put(QString path);
    QCoro::Task<ApiResponse> put(QString path, QJsonObject body);
    QCoro::Task<ApiResponse> del(QString path);

    // The base URL followed by the path.
    static QUrl joinUrl(const QUrl& baseUrl, const QString& path);
    const QUrl& baseUrl() const { return m_baseUrl; }
    std::chrono::milliseconds timeout() const { return m_timeout; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    enum class Verb { Get, Post, Put, Delete };

    QCoro::Task<ApiResponse> sendAuthorized(Verb verb, QString path, std::optional<QByteArray> body);

    std::shared_ptr<QNetworkAccessManager> m_http;
    std::shared_ptr<CredentialStore> m_credentials;
    QUrl m_baseUrl;
    std::chrono::milliseconds m_timeout;
};
