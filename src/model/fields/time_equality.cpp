/*
 * Compares times by instant and by being in UTC, with isUtcTime deciding the second part: 12:00
 * UTC equals 12:00 at offset zero, but not 13:00 at offset +1.
 */
#include "model/fields/time_equality.h"

#include <QTimeZone>

bool isUtcTime(const QDateTime& time)
{
    switch (time.timeSpec()) {
    case Qt::UTC:
        return true;
    case Qt::OffsetFromUTC:
        return time.offsetFromUtc() == 0;
    case Qt::TimeZone:
        return time.timeZone() == QTimeZone::utc();
    case Qt::LocalTime:
        return false;
    }
    return false;
}

bool sameTime(const QDateTime& a, const QDateTime& b)
{
    return a == b && isUtcTime(a) == isUtcTime(b);
}

bool sameTime(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    // Two empty values are equal; past the check above, a non-empty a means b can be dereferenced
    // too.
    return !a || sameTime(*a, *b);
}
