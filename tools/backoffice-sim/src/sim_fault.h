#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>

// How a test makes a route fail.
struct SimFault {
    // Answer and NoAnswer stand in for the route; Dropped, Closed and Held
    // let the route do its work and then lose or delay its answer.
    enum class Kind { Answer, NoAnswer, Dropped, Closed, Held };

    Kind kind = Kind::Answer;
    int status = 500;
    QByteArray contentType = QByteArrayLiteral("application/json");
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // besides the content type
    // How many matching requests are still answered normally before the
    // fault starts (a failure part-way through a run of requests).
    int letThrough = 0;
    // How many requests it still fails once it started; -1: all of them.
    int remaining = -1;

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
    // The route does its work, then the connection drops part-way through
    // its answer: the caller cannot know what happened.
    static SimFault dropped();
    // The route does its work, then the connection closes before any byte
    // of its answer (a restarted server, a proxy giving up).
    static SimFault closed();
    // The route does its work; its answer waits until the test releases it
    // (after the caller's time limit, an answer that comes too late).
    static SimFault held();

    // The same fault, after that many requests were answered normally.
    SimFault after(int requests) const;
    // The same fault for that many requests only; those after are answered
    // normally (a connection lost for a moment).
    SimFault times(int requests) const;
};
