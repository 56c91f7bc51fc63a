/*
 * Formats a date-time for JSON, keeping the milliseconds that plain Qt::ISODate drops.
 */
#include "model/json/json_value.h"

QString isoText(const QDateTime& value)
{
    return value.toString(Qt::ISODateWithMs);
}
