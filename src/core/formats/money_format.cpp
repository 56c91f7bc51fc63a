/*
 * Turns amounts into "$" texts. formatMoney() rounds a double to whole cents on its shortest
 * decimal text and hands them to formatMoneyCents(), which works on integers only; the short form
 * is cut from that result.
 */
#include "core/formats/money_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Cent amounts above this no longer fit the digit arithmetic below; far
// beyond any amount the terminal handles.
constexpr double kLargestExact = 9.0e15;

QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one with
        // six left and one with three.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

} // namespace

QString shortestDecimalText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Fixed notation can be long: the largest double has 309 digits, and the smallest need over
    // 320 decimals.
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc())
        return QString::number(value, 'f');
    QString text = QString::fromLatin1(buffer, end - buffer);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString formatShortestMoney(double amount)
{
    return QStringLiteral("$") + shortestDecimalText(amount);
}

QString formatMoneyCents(std::int64_t cents)
{
    const bool negative = cents < 0;
    // Negated as unsigned, because the lowest int64 has no positive counterpart.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const QString whole = groupThousands(QString::number(magnitude / 100));
    const QString fraction = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return (negative ? QStringLiteral("-$") : QStringLiteral("$")) + whole + QLatin1Char('.') + fraction;
}

QString formatMoneyCentsShort(std::int64_t cents)
{
    const QString full = formatMoneyCents(cents);
    // In a multiple of ten the last digit is a zero, so dropping it loses nothing.
    return cents % 10 == 0 ? full.chopped(1) : full;
}

QString formatMoney(double amount)
{
    // These skip the cent arithmetic, so large amounts come out without commas.
    if (!std::isfinite(amount) || std::fabs(amount) >= kLargestExact / 100)
        return QStringLiteral("$") + QString::number(amount, 'f', 2);
    // Round on the decimal text so that binary noise (1.005 stored as
    // 1.00499...) does not move the cent.
    const QString text = shortestDecimalText(std::fabs(amount));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    std::int64_t cents = text.left(point).toLongLong() * 100;
    // The zeros guarantee three digits to read: "5" becomes "5000", giving 50 cents and a third
    // decimal of 0.
    const QString fraction = text.mid(point + 1) + QStringLiteral("000");
    cents += fraction.left(2).toLongLong();
    // The third decimal alone decides: 1.005 gives 100 + 0 + 1 = 101 cents.
    if (fraction[2] >= QLatin1Char('5'))
        cents += 1;
    return formatMoneyCents(amount < 0 && cents != 0 ? -cents : cents);
}
