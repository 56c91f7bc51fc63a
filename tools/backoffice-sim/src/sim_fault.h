#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>

// How a test makes a route fail.
struct SimFault {
    enum class Kind { Answer, NoAnswer };

    Kind kind = Kind::Answer;
    int status = 500;
    QByteArray contentType = QByteArrayLiteral("application/json");
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // besides the content type
    // How many matching requests are still answered normally before the
    // fault starts (a failure part-way through a run of requests).
    int letThrough = 0;

    // The given status with the given JSON body.
    static SimFault answer(int status, const QJsonObject& body);
    // The given status with a raw body and content type.
    static SimFault raw(int status, QByteArray body, QByteArray contentType);
    // A redirect elsewhere, with a JSON body of its own.
    static SimFault redirect(int status, QByteArray location, const QJsonObject& body);
    // A body that is not JSON, with a JSON content type.
    static SimFault notJson(int status = 200);
    // The request is read and never answered; the connection stays open.
    static SimFault noAnswer();

    // The same fault, after that many requests were answered normally.
    SimFault after(int requests) const;
};
