#include "model/json/json_reader.h"


#include <cmath>

namespace {

// Beyond 2^53 a double no longer holds every integer exactly.
constexpr qint64 kMaxExactInteger = 9007199254740992LL;

std::optional<qint64> integralValue(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > double(kMaxExactInteger))
        return std::nullopt;
    return qint64(number);
}

} // namespace

std::optional<double> parseDecimal(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString JsonReader::missingMessage(const QString& key)
{
    return QStringLiteral("Falta el campo requerido \"%1\"").arg(key);
}

QString JsonReader::wrongTypeMessage(const QString& key)
{
    return QStringLiteral("El campo \"%1\" no tiene el tipo esperado").arg(key);
}

QString JsonReader::notNumberMessage(const QString& key)
{
    return QStringLiteral("El campo \"%1\" no contiene un número válido").arg(key);
}

QString JsonReader::notDateMessage(const QString& key)
{
    return QStringLiteral("El campo \"%1\" no contiene una fecha válida").arg(key);
}

QString JsonReader::unknownValueMessage(const QString& key, const QString& value)
{
    return QStringLiteral("El campo \"%1\" tiene un valor desconocido: \"%2\"").arg(key, value);
}

QString JsonReader::outOfRangeMessage(const QString& key)
{
    return QStringLiteral("El campo \"%1\" tiene un valor fuera de rango").arg(key);
}

qint64 JsonReader::inRange(const QString& key, qint64 value, qint64 min, qint64 max)
{
    if (value < min || value > max)
        throw DecodeException(outOfRangeMessage(key));
    return value;
}

bool JsonReader::has(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    return !value.isUndefined() && !value.isNull();
}

QJsonValue JsonReader::required(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined())
        throw DecodeException(missingMessage(key));
    return value;
}

qint64 JsonReader::requiredInt(const QString& key) const
{
    if (const auto number = integralValue(required(key)))
        return *number;
    throw DecodeException(wrongTypeMessage(key));
}

std::optional<qint64> JsonReader::optionalInt(const QString& key) const
{
    return ifPresent(key, &JsonReader::requiredInt);
}

qint64 JsonReader::intOr(const QString& key, qint64 fallback) const
{
    return optionalInt(key).value_or(fallback);
}

QString JsonReader::requiredText(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isString())
        throw DecodeException(wrongTypeMessage(key));
    return value.toString();
}

std::optional<QString> JsonReader::optionalText(const QString& key) const
{
    return ifPresent(key, &JsonReader::requiredText);
}

QString JsonReader::textOr(const QString& key, const QString& fallback) const
{
    return optionalText(key).value_or(fallback);
}

bool JsonReader::requiredBool(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isBool())
        throw DecodeException(wrongTypeMessage(key));
    return value.toBool();
}

bool JsonReader::boolOr(const QString& key, bool fallback) const
{
    return has(key) ? requiredBool(key) : fallback;
}

QJsonObject JsonReader::requiredObject(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isObject())
        throw DecodeException(wrongTypeMessage(key));
    return value.toObject();
}

std::optional<QJsonObject> JsonReader::optionalObject(const QString& key) const
{
    return ifPresent(key, &JsonReader::requiredObject);
}

QJsonArray JsonReader::requiredArray(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isArray())
        throw DecodeException(wrongTypeMessage(key));
    return value.toArray();
}

QJsonArray JsonReader::arrayOr(const QString& key) const
{
    return has(key) ? requiredArray(key) : QJsonArray();
}

double JsonReader::parsedNumber(const QString& key, const QJsonValue& value, bool textOnly) const
{
    if (value.isString()) {
        if (const auto number = parseDecimal(value.toString()))
            return *number;
        throw DecodeException(notNumberMessage(key));
    }
    if (!textOnly && value.isDouble())
        return value.toDouble();
    throw DecodeException(wrongTypeMessage(key));
}

double JsonReader::requiredNumber(const QString& key) const
{
    return parsedNumber(key, required(key), false);
}

std::optional<double> JsonReader::optionalNumber(const QString& key) const
{
    return ifPresent(key, &JsonReader::requiredNumber);
}

double JsonReader::numberOr(const QString& key, double fallback) const
{
    return optionalNumber(key).value_or(fallback);
}

double JsonReader::requiredAmount(const QString& key) const
{
    return parsedNumber(key, required(key), true);
}

std::optional<double> JsonReader::optionalAmount(const QString& key) const
{
    return ifPresent(key, &JsonReader::requiredAmount);
}

double JsonReader::amountOr(const QString& key, double fallback) const
{
    return optionalAmount(key).value_or(fallback);
}

qint64 JsonReader::requiredIntFromText(const QString& key) const
{
    const QJsonValue value = required(key);
    if (const auto number = integralValue(value))
        return *number;
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DecodeException(notNumberMessage(key));
        return inRange(key, number, -kMaxExactInteger, kMaxExactInteger);
    }
    throw DecodeException(wrongTypeMessage(key));
}

qint64 JsonReader::requiredId(const QString& key) const
{
    return inRange(key, requiredInt(key), 1, kMaxExactInteger);
}

qint64 JsonReader::requiredIdFromText(const QString& key) const
{
    return inRange(key, requiredIntFromText(key), 1, kMaxExactInteger);
}

QDateTime JsonReader::parsedIsoDate(const QString& key, const QJsonValue& value) const
{
    if (!value.isString())
        throw DecodeException(wrongTypeMessage(key));
    QString text = value.toString().trimmed();
    // The server may separate date and time with a blank instead of a T.
    if (text.size() > 10 && text.at(10) == u' ')
        text[10] = u'T';
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        throw DecodeException(notDateMessage(key));
    return parsed;
}

QDateTime JsonReader::requiredIsoDate(const QString& key) const
{
    return parsedIsoDate(key, required(key));
}

std::optional<QDateTime> JsonReader::optionalIsoDate(const QString& key) const
{
    return ifPresent(key, &JsonReader::requiredIsoDate);
}

QDateTime JsonReader::parsedShiftDate(const QString& key, const QJsonValue& value) const
{
    if (!value.isString())
        throw DecodeException(wrongTypeMessage(key));
    const QString text = value.toString();
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (text.size() < 19 || text.at(10) != u'T' || !date.isValid() || !time.isValid())
        throw DecodeException(notDateMessage(key));
    return QDateTime(date, time, Qt::UTC);
}

QDateTime JsonReader::requiredShiftDate(const QString& key) const
{
    return parsedShiftDate(key, required(key));
}

std::optional<QDateTime> JsonReader::optionalShiftDate(const QString& key) const
{
    return ifPresent(key, &JsonReader::requiredShiftDate);
}
