#pragma once

#include "model/enums/enum_info.h"
#include "model/fields/described.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Turns field values into JSON values, the same way for every writer:
// integers and doubles as numbers, date-times as ISO-8601 texts with
// milliseconds, bytes as Base64 text, enumerations by their value's name,
// absent values as null, nested entities by their own writer.

QString isoText(const QDateTime& value);

inline QJsonValue toJsonValue(bool value) { return value; }
inline QJsonValue toJsonValue(qint64 value) { return value; }
inline QJsonValue toJsonValue(double value) { return value; }
inline QJsonValue toJsonValue(const QString& value) { return value; }
inline QJsonValue toJsonValue(const QDateTime& value) { return isoText(value); }
inline QJsonValue toJsonValue(const QByteArray& value) { return QString::fromLatin1(value.toBase64()); }

template <NamedEnum E>
QJsonValue toJsonValue(E value)
{
    return enumName(value);
}

template <class T>
QJsonValue toJsonValue(const std::optional<T>& value);
template <class T>
QJsonValue toJsonValue(const QList<T>& values);
template <Described T>
QJsonValue toJsonValue(const T& value);

template <Described T>
QJsonObject fieldsToJson(const T& value)
{
    QJsonObject out;
    T::fields(value, [&out](const char* name, const auto& member) {
        out.insert(QLatin1String(name), toJsonValue(member));
    });
    return out;
}

template <class T>
QJsonValue toJsonValue(const std::optional<T>& value)
{
    return value ? toJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

template <class T>
QJsonValue toJsonValue(const QList<T>& values)
{
    QJsonArray out;
    for (const T& value : values)
        out.append(toJsonValue(value));
    return out;
}

template <class T>
concept HasOwnWriter = requires(const T& value) {
    { value.toJson() } -> std::same_as<QJsonObject>;
};

template <Described T>
QJsonValue toJsonValue(const T& value)
{
    if constexpr (HasOwnWriter<T>)
        return value.toJson();
    else
        return fieldsToJson(value);
}
