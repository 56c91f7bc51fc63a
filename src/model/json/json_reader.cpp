/*
 * Reads typed values out of a JSON object by key and throws DecodeException, with a message built
 * for that key, when a required key is absent or a value has the wrong shape. For most types one
 * static converter (intOf, textOf, parsedIsoDate and the like) does the checking, and the public
 * methods hand it to ifRequired or ifPresent, so required and optional reads apply the same rule.
 * The fallback methods fill in for an empty optional but do not catch what a converter throws.
 */
#include "model/json/json_reader.h"

#include <cmath>

namespace {

// Beyond 2^53 a double no longer holds every integer exactly.
constexpr qint64 kMaxExactInteger = 9007199254740992LL;

// Takes a JSON number only when it is whole: 12.0 gives 12, while 12.5 and the text "12" give
// nothing.
template <class Value>
std::optional<qint64> integralValue(const Value& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // These tests come before the cast because converting a double outside qint64's range is
    // undefined behaviour.
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > double(kMaxExactInteger))
        return std::nullopt;
    return qint64(number);
}

bool sameNumber(const QJsonValue& value, qint64 expected)
{
    return value == QJsonValue(expected);
}

std::optional<double> decimalOf(const QJsonValue& value)
{
    return parseDecimal(value.toString());
}

} // namespace

// A key that holds null counts as not there, unlike in required(), which refuses only an absent
// key.
template <class Object>
bool BasicJsonReader<Object>::has(const QString& key) const
{
    const Value value = m_object.value(key);
    return !value.isUndefined() && !value.isNull();
}

// Null passes here and is left to the caller's type check; in requiredIntFromText it ends as a
// wrong-type error.
template <class Object>
typename BasicJsonReader<Object>::Value BasicJsonReader<Object>::required(const QString& key) const
{
    Value value = m_object.value(key);
    if (value.isUndefined())
        throw DecodeException(missingMessage(key));
    return value;
}

template <class Object>
qint64 BasicJsonReader<Object>::intOf(const QString& key, const Value& value)
{
    if (const auto number = integralValue(value))
        return *number;
    throw DecodeException(wrongTypeMessage(key));
}

template <class Object>
qint64 BasicJsonReader<Object>::requiredInt(const QString& key) const
{
    return ifRequired(key, &intOf);
}

template <class Object>
std::optional<qint64> BasicJsonReader<Object>::optionalInt(const QString& key) const
{
    return ifPresent(key, &intOf);
}

template <class Object>
qint64 BasicJsonReader<Object>::intOr(const QString& key, qint64 fallback) const
{
    return optionalInt(key).value_or(fallback);
}

template <class Object>
QString BasicJsonReader<Object>::textOf(const QString& key, const Value& value)
{
    if (!value.isString())
        throw DecodeException(wrongTypeMessage(key));
    return value.toString();
}

template <class Object>
QString BasicJsonReader<Object>::requiredText(const QString& key) const
{
    return ifRequired(key, &textOf);
}

template <class Object>
std::optional<QString> BasicJsonReader<Object>::optionalText(const QString& key) const
{
    return ifPresent(key, &textOf);
}

template <class Object>
QString BasicJsonReader<Object>::textOr(const QString& key, const QString& fallback) const
{
    return optionalText(key).value_or(fallback);
}

// Nothing is converted: 0, 1 and "true" are refused, and only a JSON boolean passes.
template <class Object>
bool BasicJsonReader<Object>::boolOf(const QString& key, const Value& value)
{
    if (!value.isBool())
        throw DecodeException(wrongTypeMessage(key));
    return value.toBool();
}

template <class Object>
bool BasicJsonReader<Object>::requiredBool(const QString& key) const
{
    return ifRequired(key, &boolOf);
}

template <class Object>
bool BasicJsonReader<Object>::boolOr(const QString& key, bool fallback) const
{
    return ifPresent(key, &boolOf).value_or(fallback);
}

template <class Object>
Object BasicJsonReader<Object>::objectOf(const QString& key, const Value& value)
{
    if (!value.isObject())
        throw DecodeException(wrongTypeMessage(key));
    return value.toObject();
}

template <class Object>
Object BasicJsonReader<Object>::requiredObject(const QString& key) const
{
    return ifRequired(key, &objectOf);
}

template <class Object>
std::optional<Object> BasicJsonReader<Object>::optionalObject(const QString& key) const
{
    return ifPresent(key, &objectOf);
}

template <class Object>
typename BasicJsonReader<Object>::Array BasicJsonReader<Object>::arrayOf(const QString& key, const Value& value)
{
    if (!value.isArray())
        throw DecodeException(wrongTypeMessage(key));
    return value.toArray();
}

template <class Object>
typename BasicJsonReader<Object>::Array BasicJsonReader<Object>::requiredArray(const QString& key) const
{
    return ifRequired(key, &arrayOf);
}

// An empty array stands in for an empty optional, so callers can loop over the result without a
// check.
template <class Object>
typename BasicJsonReader<Object>::Array BasicJsonReader<Object>::arrayOr(const QString& key) const
{
    return ifPresent(key, &arrayOf).value_or(Array());
}

// textOnly separates amounts from other numbers. For the text "12.50" both numberOf and amountOf
// give 12.5; for the bare number 12.5 numberOf returns it and amountOf throws the wrong-type
// error. Text that parseDecimal refuses, such as "abc", gets the not-a-number error instead.
template <class Object>
double BasicJsonReader<Object>::parsedNumber(const QString& key, const Value& value, bool textOnly)
{
    if (value.isString()) {
        if (const auto number = decimalOf(value))
            return *number;
        throw DecodeException(notNumberMessage(key));
    }
    if (!textOnly && value.isDouble())
        return value.toDouble();
    throw DecodeException(wrongTypeMessage(key));
}

template <class Object>
double BasicJsonReader<Object>::numberOf(const QString& key, const Value& value)
{
    return parsedNumber(key, value, false);
}

template <class Object>
double BasicJsonReader<Object>::amountOf(const QString& key, const Value& value)
{
    return parsedNumber(key, value, true);
}

template <class Object>
double BasicJsonReader<Object>::requiredNumber(const QString& key) const
{
    return ifRequired(key, &numberOf);
}

template <class Object>
std::optional<double> BasicJsonReader<Object>::optionalNumber(const QString& key) const
{
    return ifPresent(key, &numberOf);
}

template <class Object>
double BasicJsonReader<Object>::numberOr(const QString& key, double fallback) const
{
    return optionalNumber(key).value_or(fallback);
}

template <class Object>
double BasicJsonReader<Object>::requiredAmount(const QString& key) const
{
    return ifRequired(key, &amountOf);
}

template <class Object>
std::optional<double> BasicJsonReader<Object>::optionalAmount(const QString& key) const
{
    return ifPresent(key, &amountOf);
}

template <class Object>
double BasicJsonReader<Object>::amountOr(const QString& key, double fallback) const
{
    return optionalAmount(key).value_or(fallback);
}

// Accepts 12, "12" and " 12 "; the text "12.0" fails because toLongLong reads whole-number text
// only.
template <class Object>
qint64 BasicJsonReader<Object>::requiredIntFromText(const QString& key) const
{
    const Value value = required(key);
    if (const auto number = integralValue(value))
        return *number;
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DecodeException(notNumberMessage(key));
        // toLongLong reads up to 2^63-1, so the text form needs the bounds that integralValue
        // applies to numbers.
        return inRange(key, number, -kMaxExactInteger, kMaxExactInteger);
    }
    throw DecodeException(wrongTypeMessage(key));
}

// Ids start at 1, so 0 and negative numbers lie outside the range. Text is refused here, since
// requiredInt goes through intOf; requiredIdFromText takes either form.
template <class Object>
qint64 BasicJsonReader<Object>::requiredId(const QString& key) const
{
    return inRange(key, requiredInt(key), 1, kMaxExactInteger);
}

template <class Object>
qint64 BasicJsonReader<Object>::requiredIdFromText(const QString& key) const
{
    return inRange(key, requiredIntFromText(key), 1, kMaxExactInteger);
}

template <class Object>
QDateTime BasicJsonReader<Object>::parsedIsoDate(const QString& key, const Value& value)
{
    if (!value.isString())
        throw DecodeException(wrongTypeMessage(key));
    // Trimming comes first because the separator is looked up at the fixed index 10.
    QString text = value.toString().trimmed();
    // The server may separate date and time with a blank instead of a T.
    if (text.size() > 10 && text.at(10) == u' ')
        text[10] = u'T';
    // A date alone, such as "2024-05-01", reads as the start of that day, and a text without an
    // offset gives local time.
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        throw DecodeException(notDateMessage(key));
    return parsed;
}

template <class Object>
QDateTime BasicJsonReader<Object>::requiredIsoDate(const QString& key) const
{
    return ifRequired(key, &parsedIsoDate);
}

template <class Object>
std::optional<QDateTime> BasicJsonReader<Object>::optionalIsoDate(const QString& key) const
{
    return ifPresent(key, &parsedIsoDate);
}

// Reads fixed columns: 0 to 9 the date, 10 the T, 11 to 18 the time. Nothing is trimmed, whatever
// follows column 18 is ignored, and the result is marked UTC, so "2024-05-01T18:30:00.250" gives
// 18:30:00 UTC.
template <class Object>
QDateTime BasicJsonReader<Object>::parsedShiftDate(const QString& key, const Value& value)
{
    if (!value.isString())
        throw DecodeException(wrongTypeMessage(key));
    const QString text = value.toString();
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    // left() and mid() cope with a short text, but at(10) needs that index to exist, so the length
    // is tested first.
    if (text.size() < 19 || text.at(10) != u'T' || !date.isValid() || !time.isValid())
        throw DecodeException(notDateMessage(key));
    return QDateTime(date, time, Qt::UTC);
}

template <class Object>
QDateTime BasicJsonReader<Object>::requiredShiftDate(const QString& key) const
{
    return ifRequired(key, &parsedShiftDate);
}

template <class Object>
std::optional<QDateTime> BasicJsonReader<Object>::optionalShiftDate(const QString& key) const
{
    return ifPresent(key, &parsedShiftDate);
}

// A missing key or a value of another type gives false for either expected value, so
// holdsBool(key, false) is not the opposite of holdsBool(key, true).
template <class Object>
bool BasicJsonReader<Object>::holdsBool(const QString& key, bool expected) const
{
    const Value value = m_object.value(key);
    return value.isBool() && value.toBool() == expected;
}

// The text "5" or a missing key does not equal the number 5, so the answer is false rather than an
// exception.
template <class Object>
bool BasicJsonReader<Object>::holdsInteger(const QString& key, qint64 expected) const
{
    return sameNumber(m_object.value(key), expected);
}

template <class Object>
std::optional<bool> BasicJsonReader<Object>::optionalBool(const QString& key) const
{
    return ifPresent(key, &boolOf);
}

// The members are defined in this source, so another Object type needs its own instantiation here
// to link, and its values would have to suit sameNumber and decimalOf, which take a QJsonValue.
template class BasicJsonReader<QJsonObject>;
