/*
 * Writes a date-time by walking a pattern in runs of one repeated letter. Each run is looked up in
 * kFields by letter and exact length; a match is written by that field's function, and other runs
 * are copied unchanged. With "dd/MM/yyyy", 5 March 2024 becomes "05/03/2024".
 */
#include "core/formats/date_format.h"

#include <QLocale>

namespace {

const QLocale& formattingLocale()
{
    // Fixed here, so the names don't follow the system's language.
    static const QLocale locale(QLocale::Spanish, QLocale::Mexico);
    return locale;
}

int hourOfHalfDay(int hour)
{
    // Midnight and noon both leave 0 and are written as 12; 13 becomes 1.
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// One pattern field: its letter, its repeat count and how it is written.
struct Field {
    QChar letter;
    int count;
    QString (*write)(const QDateTime&);
};

const Field kFields[] = {
    {u'E', 4, [](const QDateTime& d) { return formattingLocale().dayName(d.date().dayOfWeek(), QLocale::LongFormat); }},
    {u'M', 4, [](const QDateTime& d) { return formattingLocale().monthName(d.date().month(), QLocale::LongFormat); }},
    {u'M', 3, [](const QDateTime& d) { return formattingLocale().monthName(d.date().month(), QLocale::ShortFormat); }},
    {u'M', 2, [](const QDateTime& d) { return twoDigits(d.date().month()); }},
    {u'd', 2, [](const QDateTime& d) { return twoDigits(d.date().day()); }},
    {u'y', 4, [](const QDateTime& d) { return QStringLiteral("%1").arg(d.date().year(), 4, 10, QLatin1Char('0')); }},
    {u'h', 2, [](const QDateTime& d) { return twoDigits(hourOfHalfDay(d.time().hour())); }},
    {u'H', 2, [](const QDateTime& d) { return twoDigits(d.time().hour()); }},
    {u'm', 2, [](const QDateTime& d) { return twoDigits(d.time().minute()); }},
    {u'a', 1, [](const QDateTime& d) { return d.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); }},
};

} // namespace

QString formatDate(const QDateTime& dateTime, UiDateFormats format)
{
    return formatDateWithPattern(dateTime, pattern(format));
}

QString formatDateWithPattern(const QDateTime& dateTime, QStringView pattern)
{
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar letter = pattern[i];
        // Counts how often the letter repeats from here, stopping at the end of the pattern.
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == letter)
            ++run;
        const Field* match = nullptr;
        for (const Field& field : kFields) {
            // The length must match exactly: "MMM" is the short month name, while a single "d" or
            // five "M" match nothing and are copied.
            if (field.letter == letter && field.count == run) {
                match = &field;
                break;
            }
        }
        if (match)
            out += match->write(dateTime);
        else
            out += pattern.mid(i, run);
        // Skips the whole run, which is at least one character, so the loop always ends.
        i += run;
    }
    return out;
}
