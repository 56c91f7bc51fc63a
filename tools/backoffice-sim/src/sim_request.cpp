/*
 * Reads headers, route parameters and the JSON body out of a received request, giving an empty
 * result instead of failing.
 */
#include "sim_request.h"

#include <QJsonDocument>

QByteArray SimRequest::header(const QByteArray& name) const
{
    // With a repeated header the first one sent wins.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Tells a header sent with an empty value from an absent one, which header() cannot.
bool SimRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<qint64> SimRequest::idParam(const QString& name) const
{
    bool ok = false;
    // A missing parameter reads as an empty string, which fails to convert just as "12a" does.
    const qint64 id = params.value(name).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

std::optional<QJsonObject> SimRequest::jsonObject() const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // An empty body is a parse error, and "[]" parses but is no object; both give none.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}
