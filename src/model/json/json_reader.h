#pragma once

#include "model/enums/enum_info.h"
#include "model/errors/decode_exception.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Typed access to the keys of one JSON object, with the reading rules every
// entity reader shares: a required key must be present with the stated JSON
// type; a key with a default takes it when absent or null. Anything else
// throws a DecodeException whose message names the key.
//
// Numbers come in two forms: "number" accepts a JSON number or a text holding
// one; "amount" insists on a JSON text, as the server sends money.
class JsonReader {
public:
    explicit JsonReader(const QJsonObject& object) : m_object(object) {}

    const QJsonObject& object() const { return m_object; }
    // Present and not null.
    bool has(const QString& key) const;

    // Integers, from a JSON number or a text alike, lie within ±2^53: what a
    // JSON number and the local store keep exactly.
    qint64 requiredInt(const QString& key) const;
    std::optional<qint64> optionalInt(const QString& key) const;
    qint64 intOr(const QString& key, qint64 fallback) const;

    QString requiredText(const QString& key) const;
    std::optional<QString> optionalText(const QString& key) const;
    QString textOr(const QString& key, const QString& fallback = {}) const;

    bool requiredBool(const QString& key) const;
    bool boolOr(const QString& key, bool fallback) const;

    QJsonObject requiredObject(const QString& key) const;
    std::optional<QJsonObject> optionalObject(const QString& key) const;

    QJsonArray requiredArray(const QString& key) const;
    QJsonArray arrayOr(const QString& key) const;

    // A JSON number, or a text holding a decimal number.
    double requiredNumber(const QString& key) const;
    std::optional<double> optionalNumber(const QString& key) const;
    double numberOr(const QString& key, double fallback) const;

    // A JSON text holding a decimal number; a JSON number is refused.
    double requiredAmount(const QString& key) const;
    std::optional<double> optionalAmount(const QString& key) const;
    double amountOr(const QString& key, double fallback) const;

    // A JSON integer, or a text holding one.
    qint64 requiredIntFromText(const QString& key) const;

    // A server's id for the object: an integer of at least 1.
    qint64 requiredId(const QString& key) const;
    qint64 requiredIdFromText(const QString& key) const;
    // The value itself when it lies within min..max; a decode error naming
    // the key otherwise.
    static qint64 inRange(const QString& key, qint64 value, qint64 min, qint64 max);

    // An ISO-8601 text, kept in the zone it names (UTC for a trailing Z).
    QDateTime requiredIsoDate(const QString& key) const;
    std::optional<QDateTime> optionalIsoDate(const QString& key) const;

    // A text of the form yyyy-MM-ddTHH:mm:ss taken as UTC; whatever follows
    // the seconds is ignored.
    QDateTime requiredShiftDate(const QString& key) const;
    std::optional<QDateTime> optionalShiftDate(const QString& key) const;

    template <NamedEnum E>
    E requiredEnum(const QString& key) const
    {
        return enumNamed<E>(key, requiredText(key));
    }

    template <NamedEnum E>
    E enumNamed(const QString& key, const QString& name) const
    {
        if (const auto value = enumByName<E>(name))
            return *value;
        throw DecodeException(unknownValueMessage(key, name));
    }

    // Reads every element of the array under `key` with `read`; each element
    // must be an object. The list is required, or empty when absent or null.
    template <class Read>
    auto requiredList(const QString& key, Read read) const
    {
        return readList(key, requiredArray(key), read);
    }

    template <class Read>
    auto listOr(const QString& key, Read read) const
    {
        return readList(key, arrayOr(key), read);
    }

    static QString missingMessage(const QString& key);
    static QString wrongTypeMessage(const QString& key);
    static QString notNumberMessage(const QString& key);
    static QString notDateMessage(const QString& key);
    static QString unknownValueMessage(const QString& key, const QString& value);
    static QString outOfRangeMessage(const QString& key);

private:
    template <class Read>
    auto readList(const QString& key, const QJsonArray& array, Read read) const
        -> QList<decltype(read(QJsonObject{}))>
    {
        QList<decltype(read(QJsonObject{}))> out;
        out.reserve(array.size());
        for (const QJsonValue& element : array) {
            if (!element.isObject())
                throw DecodeException(wrongTypeMessage(key));
            out.append(read(element.toObject()));
        }
        return out;
    }

    // The required reading of a key that is present and not null.
    template <class T>
    std::optional<T> ifPresent(const QString& key, T (JsonReader::*read)(const QString&) const) const
    {
        if (!has(key))
            return std::nullopt;
        return (this->*read)(key);
    }

    QJsonValue required(const QString& key) const;
    double parsedNumber(const QString& key, const QJsonValue& value, bool textOnly) const;
    QDateTime parsedIsoDate(const QString& key, const QJsonValue& value) const;
    QDateTime parsedShiftDate(const QString& key, const QJsonValue& value) const;

    QJsonObject m_object;
};

// Strict parsing of a decimal text: finite numbers only.
std::optional<double> parseDecimal(const QString& text);
