#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// What a route answers.
struct SimResponse {
    int status = 200;
    QByteArray contentType = QByteArrayLiteral("application/json");
    QByteArray body;

    // {"data": value}
    static SimResponse data(const QJsonValue& value, int status = 200);
    // Any JSON object as the whole body.
    static SimResponse json(const QJsonObject& object, int status = 200);
    // A refusal whose text lies under "error".
    static SimResponse error(int status, const QString& text);
    // A refusal whose text lies under "message".
    static SimResponse message(int status, const QString& text);
    // A refusal whose text lies under both keys, for callers that read either.
    static SimResponse refusal(int status, const QString& text);
    // A success whose body no caller reads.
    static SimResponse ok();
};
