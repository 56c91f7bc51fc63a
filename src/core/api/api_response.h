#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// One answer of the back office: status, content type and body. The
// accessors that read the body throw DecodeException when it is not the
// JSON they need; ensureSuccess throws ServerException for a refusal.
class ApiResponse {
public:
    static inline const QString kErrorKey = QStringLiteral("error");
    static inline const QString kMessageKey = QStringLiteral("message");

    ApiResponse() = default;
    ApiResponse(int status, QByteArray contentType, QByteArray body);

    int status() const { return m_status; }
    const QByteArray& contentType() const { return m_contentType; }
    const QByteArray& body() const { return m_body; }

    // The usual success test of the back office: a status below 400.
    bool isSuccess() const { return m_status < 400; }

    // The body decoded by the charset of the content type: "application/json"
    // without a charset is UTF-8, a named charset is used as named, anything
    // else without one is Latin-1.
    QString text() const;

    // Whether the body's text is its bytes as they are: JSON without a
    // charset, or a charset that names UTF-8.
    bool isUtf8() const;

    // The body as a JSON document.
    QJsonDocument json() const;

    // The payload under "data".
    QJsonValue data() const;
    QJsonObject dataObject() const;
    QJsonArray dataArray() const;

    // The error text of a refusal: the text under the given key ("error" or
    // "message") of a JSON body, or a body that is not JSON as it came.
    QString errorText(const QString& key) const;

    // Throws ServerException with the text under errorKey unless success.
    const ApiResponse& ensure(bool success, const QString& errorKey) const;
    const ApiResponse& ensureSuccess(const QString& errorKey = kErrorKey) const
    {
        return ensure(isSuccess(), errorKey);
    }

private:
    QString refusedText() const;

    int m_status = 0;
    QByteArray m_contentType;
    QByteArray m_body;
};
