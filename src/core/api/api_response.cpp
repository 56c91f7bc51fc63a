#include "core/api/api_response.h"

#include "core/result/exceptions.h"

#include <QStringDecoder>

namespace {

const QString kInvalidBody = QStringLiteral("La respuesta del servidor no tiene un formato válido");

struct MediaType {
    QByteArray mime;
    QByteArray charset;
};

MediaType parseContentType(const QByteArray& header)
{
    const QList<QByteArray> parts = header.split(';');
    MediaType type{parts.value(0).trimmed().toLower(), {}};
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray param = parts.at(i).trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        type.charset = value;
    }
    return type;
}

// A body whose text is its bytes as they are: JSON without a charset, or
// one that names UTF-8.
bool isUtf8(const MediaType& type)
{
    if (type.charset.isEmpty())
        return type.mime == "application/json";
    return type.charset.compare("utf-8", Qt::CaseInsensitive) == 0;
}

} // namespace

ApiResponse::ApiResponse(int status, QByteArray contentType, QByteArray body)
    : m_status(status), m_contentType(std::move(contentType)), m_body(std::move(body))
{
}

QString ApiResponse::text() const
{
    const MediaType type = parseContentType(m_contentType);
    if (type.charset.isEmpty()) {
        if (type.mime == "application/json")
            return QString::fromUtf8(m_body);
        return QString::fromLatin1(m_body);
    }
    QStringDecoder decoder(type.charset.constData());
    if (!decoder.isValid())
        throw DecodeException(kInvalidBody);
    QString decoded = decoder.decode(m_body);
    if (decoder.hasError())
        throw DecodeException(kInvalidBody);
    return decoded;
}

bool ApiResponse::isUtf8() const
{
    return ::isUtf8(parseContentType(m_contentType));
}

QJsonDocument ApiResponse::json() const
{
    // A UTF-8 body is parsed straight from its bytes, without a copy as
    // text and another one back. Whatever that parse refuses takes the path
    // through the decoded text, which keeps its rules for ill-formed bytes.
    if (isUtf8()) {
        QJsonParseError error;
        QJsonDocument document = QJsonDocument::fromJson(m_body, &error);
        if (error.error == QJsonParseError::NoError)
            return document;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw DecodeException(kInvalidBody);
    return document;
}

QJsonValue ApiResponse::data() const
{
    const QJsonDocument document = json();
    if (!document.isObject() || !document.object().contains(QStringLiteral("data")))
        throw DecodeException(kInvalidBody);
    return document.object().value(QStringLiteral("data"));
}

QJsonObject ApiResponse::dataObject() const
{
    const QJsonValue value = data();
    if (!value.isObject())
        throw DecodeException(kInvalidBody);
    return value.toObject();
}

QJsonArray ApiResponse::dataArray() const
{
    const QJsonValue value = data();
    if (!value.isArray())
        throw DecodeException(kInvalidBody);
    return value.toArray();
}

QString ApiResponse::errorText(const QString& key) const
{
    // A refusal's text is what the operator reads: a JSON body gives the
    // text under its key, never the JSON itself; only a body that is not
    // JSON is shown as it came.
    QJsonDocument document;
    try {
        document = json();
    } catch (const DecodeException&) {
        QString body;
        try {
            body = text().trimmed();
        } catch (const DecodeException&) {
        }
        if (!body.isEmpty())
            return body;
        return refusedText();
    }
    const QJsonValue value = document.isObject() ? document.object().value(key) : QJsonValue();
    if (value.isString() && !value.toString().trimmed().isEmpty())
        return value.toString();
    return refusedText();
}

QString ApiResponse::refusedText() const
{
    // A refusal without its text still reaches the operator as one.
    return QStringLiteral("El servidor rechazó la solicitud (código %1)").arg(m_status);
}

const ApiResponse& ApiResponse::ensure(bool success, const QString& errorKey) const
{
    if (!success && m_status == 404)
        throw NotFoundException(errorText(errorKey));
    if (!success)
        throw ServerException(errorText(errorKey));
    return *this;
}
