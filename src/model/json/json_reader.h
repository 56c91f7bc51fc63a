#pragma once

#include "model/enums/enum_info.h"
#include "model/errors/decode_exception.h"
#include "model/json/decimal_parsing.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <string_view>
#include <utility>

// The error texts of the JSON readers; each names the key.
class JsonReaderTexts {
public:
    static QString missingMessage(const QString& key);
    static QString wrongTypeMessage(const QString& key);
    static QString notNumberMessage(const QString& key);
    static QString notDateMessage(const QString& key);
    static QString unknownValueMessage(const QString& key, const QString& value);
    static QString outOfRangeMessage(const QString& key);
    // The value itself when it lies within min..max; a decode error naming
    // the key otherwise.
    static qint64 inRange(const QString& key, qint64 value, qint64 min, qint64 max);
};

// Typed access to the keys of one JSON object, with the reading rules every
// entity reader shares: a required key must be present with the stated JSON
// type; a key with a default takes it when absent or null. Anything else
// throws a DecodeException whose message names the key.
//
// Numbers come in two forms: "number" accepts a JSON number or a text holding
// one; "amount" insists on a JSON text, as the server sends money.
//
template <class Object>
class BasicJsonReader : public JsonReaderTexts {
public:
    using Value = decltype(std::declval<const Object&>().value(QString()));
    using Array = decltype(std::declval<const Value&>().toArray());

    explicit BasicJsonReader(const Object& object) : m_object(object) {}

    const Object& object() const { return m_object; }
    // Present and not null.
    bool has(const QString& key) const;
    // Present and exactly this boolean.
    bool holdsBool(const QString& key, bool expected) const;
    // Present and a number equal to this integer.
    bool holdsInteger(const QString& key, qint64 expected) const;

    // Integers, from a JSON number or a text alike, lie within ±2^53: what a
    // JSON number and the local store keep exactly.
    qint64 requiredInt(const QString& key) const;
    std::optional<qint64> optionalInt(const QString& key) const;
    qint64 intOr(const QString& key, qint64 fallback) const;

    QString requiredText(const QString& key) const;
    std::optional<QString> optionalText(const QString& key) const;
    QString textOr(const QString& key, const QString& fallback = {}) const;

    bool requiredBool(const QString& key) const;
    std::optional<bool> optionalBool(const QString& key) const;
    bool boolOr(const QString& key, bool fallback) const;

    Object requiredObject(const QString& key) const;
    std::optional<Object> optionalObject(const QString& key) const;

    Array requiredArray(const QString& key) const;
    Array arrayOr(const QString& key) const;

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

    // Calls visit with every element of the array under `key`, absent or
    // null meaning none, once every element is known to be an object.
    template <class Visit>
    void forEachObjectOr(const QString& key, Visit visit) const
    {
        const Array array = arrayOr(key);
        for (const Value& element : array) {
            if (!element.isObject())
                throw DecodeException(wrongTypeMessage(key));
        }
        for (const Value& element : array)
            visit(element.toObject());
    }

private:
    template <class Read>
    auto readList(const QString& key, const Array& array, Read read) const
        -> QList<decltype(read(std::declval<const Object&>()))>
    {
        QList<decltype(read(std::declval<const Object&>()))> out;
        out.reserve(array.size());
        for (const Value& element : array) {
            if (!element.isObject())
                throw DecodeException(wrongTypeMessage(key));
            out.append(read(element.toObject()));
        }
        return out;
    }

    // How a present value of the key becomes T; throws DecodeException.
    template <class T>
    using Convert = T (*)(const QString& key, const Value& value);

    // Each key is looked up once: a catalogue holds tens of thousands of
    // objects.
    template <class T>
    T ifRequired(const QString& key, Convert<T> convert) const
    {
        return convert(key, required(key));
    }

    // The conversion of a key that is present and not null.
    template <class T>
    std::optional<T> ifPresent(const QString& key, Convert<T> convert) const
    {
        const Value value = m_object.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        return convert(key, value);
    }

    Value required(const QString& key) const;

    static qint64 intOf(const QString& key, const Value& value);
    static QString textOf(const QString& key, const Value& value);
    static bool boolOf(const QString& key, const Value& value);
    static Object objectOf(const QString& key, const Value& value);
    static Array arrayOf(const QString& key, const Value& value);
    static double numberOf(const QString& key, const Value& value);
    static double amountOf(const QString& key, const Value& value);
    static double parsedNumber(const QString& key, const Value& value, bool textOnly);
    static QDateTime parsedIsoDate(const QString& key, const Value& value);
    static QDateTime parsedShiftDate(const QString& key, const Value& value);

    Object m_object;
};

using JsonReader = BasicJsonReader<QJsonObject>;
