/*
 * Builds JSON answers. The helpers wrap their value or text in a small object and hand it to
 * json(), which serialises it and keeps the default content type; error(404, "x") gives status 404
 * and {"error":"x"}.
 */
#include "sim_response.h"

#include <QJsonDocument>

SimResponse SimResponse::data(const QJsonValue& value, int status)
{
    return json(QJsonObject{{QStringLiteral("data"), value}}, status);
}

SimResponse SimResponse::json(const QJsonObject& object, int status)
{
    SimResponse response;
    response.status = status;
    response.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return response;
}

SimResponse SimResponse::error(int status, const QString& text)
{
    return json(QJsonObject{{QStringLiteral("error"), text}}, status);
}

SimResponse SimResponse::message(int status, const QString& text)
{
    return json(QJsonObject{{QStringLiteral("message"), text}}, status);
}

SimResponse SimResponse::refusal(int status, const QString& text)
{
    // Both keys carry the same text, so either reader sees the same reason.
    return json(QJsonObject{{QStringLiteral("error"), text}, {QStringLiteral("message"), text}}, status);
}

SimResponse SimResponse::ok()
{
    return json(QJsonObject{{QStringLiteral("ok"), true}});
}
