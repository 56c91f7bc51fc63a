#pragma once

#include "model/enums/ui_date_formats.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

// Writes the date-time with one of the application's named patterns, in its
// own time zone (the caller converts first), with the Spanish (es-MX) day
// and month names; the hour marker stays AM/PM.
QString formatDate(const QDateTime& dateTime, UiDateFormats format = UiDateFormats::simpleDateFormat);

// The same with a pattern in the usual letters (EEEE weekday, MMMM month
// name, MMM its short name, dd, MM, yyyy, hh 01-12 hour, HH 00-23 hour, mm,
// a AM/PM marker); other letters are copied as they are.
QString formatDateWithPattern(const QDateTime& dateTime, QStringView pattern);
