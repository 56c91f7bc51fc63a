#pragma once

#include "core/api/api_client.h"
#include "core/api/api_response.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>

// The one request that does not go through ApiClient: the sign-in, with
// Basic credentials, over an HTTP client of its own that is closed as soon
// as the request has ended.
class SignInClient {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit SignInClient(QUrl baseUrl, std::chrono::milliseconds timeout = ApiClient::kDefaultTimeout);

    // "authorization": Basic base64(user:password), and "Content-type":
    // "application/json", names spelled exactly so.
    static Headers basicAuthHeaders(const QString& user, const QString& password);

    // POST base + "/auth/sign-in" with those headers and no body. Throws
    // ConnectionException when no answer arrives; the status is the
    // caller's to judge.
    QCoro::Task<ApiResponse> send(QString email, QString password);

    const QUrl& baseUrl() const { return m_baseUrl; }

private:
    QUrl m_baseUrl;
    std::chrono::milliseconds m_timeout;
};
