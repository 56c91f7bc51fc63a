/*
 * Builds the Spanish messages for the readers' decode errors by putting the key, and for an
 * unknown value the value too, into a fixed sentence.
 */
#include "model/json/json_reader.h"

QString JsonReaderTexts::missingMessage(const QString& key)
{
    return QStringLiteral("Falta el campo requerido \"%1\"").arg(key);
}

QString JsonReaderTexts::wrongTypeMessage(const QString& key)
{
    return QStringLiteral("El campo \"%1\" no tiene el tipo esperado").arg(key);
}

QString JsonReaderTexts::notNumberMessage(const QString& key)
{
    return QStringLiteral("El campo \"%1\" no contiene un número válido").arg(key);
}

QString JsonReaderTexts::notDateMessage(const QString& key)
{
    return QStringLiteral("El campo \"%1\" no contiene una fecha válida").arg(key);
}

QString JsonReaderTexts::unknownValueMessage(const QString& key, const QString& value)
{
    // Both texts go in through one arg call: with two chained calls, a "%2" inside the key would
    // be replaced by the value.
    return QStringLiteral("El campo \"%1\" tiene un valor desconocido: \"%2\"").arg(key, value);
}

QString JsonReaderTexts::outOfRangeMessage(const QString& key)
{
    return QStringLiteral("El campo \"%1\" tiene un valor fuera de rango").arg(key);
}

qint64 JsonReaderTexts::inRange(const QString& key, qint64 value, qint64 min, qint64 max)
{
    // Both ends belong to the range: with 1 and 10, 10 is returned and 11 throws.
    if (value < min || value > max)
        throw DecodeException(outOfRangeMessage(key));
    return value;
}
