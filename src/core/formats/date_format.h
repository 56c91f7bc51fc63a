#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// The application's named date patterns, in the usual pattern letters
// (EEEE weekday, MMMM month name, hh 01-12 hour, a AM/PM marker).
namespace DatePatterns {
inline constexpr QStringView headerDateFormat = u"EEEE, dd MMMM yyyy";
inline constexpr QStringView simpleDateFormat = u"dd/MM/yyyy";
inline constexpr QStringView hourFormat = u"hh:mm a";
inline constexpr QStringView dateTimeFormat = u"dd/MM/yyyy hh:mm a";
} // namespace DatePatterns

// Writes the date-time in its own time zone with the en_US names.
// Letters the patterns do not use are copied as they are.
QString formatDate(const QDateTime& dateTime,
                   QStringView pattern = DatePatterns::simpleDateFormat);
