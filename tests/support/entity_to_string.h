#pragma once

#include "model/errors/decode_exception.h"
#include "model/json/json_value.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <functional>

// Lets QCOMPARE print any entity of the model as its field map.
template <Described T>
char* toString(const T& value)
{
    return qstrdup(QJsonDocument(fieldsToJson(value)).toJson(QJsonDocument::Compact).constData());
}

// The object written as JSON text; fails the test on a malformed text.
inline QJsonObject jsonObject(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("test JSON does not parse: %s", text.constData());
    return document.object();
}

// The message of the DecodeException a read throws; empty when it throws none.
inline QString decodeError(const std::function<void()>& read)
{
    try {
        read();
    } catch (const DecodeException& e) {
        return e.message();
    }
    return {};
}
