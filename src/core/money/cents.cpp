#include "core/money/cents.h"

#include "core/formats/money_format.h"

#include <QString>

#include <cmath>
#include <cstdlib>

namespace {

// Above this, cent amounts no longer fit the digit arithmetic below; far
// beyond any amount the terminal handles.
constexpr double kLargestExact = 9.0e13;
// Decimal places of a factor beyond which its product with any amount is
// below half a cent.
constexpr int kMostDecimals = 30;
// Significant digits of a factor that keep its product with any cent amount
// within 128 bits.
constexpr int kMostDigits = 20;

// Products of a cent amount and a factor's digits need more than 64 bits.
__extension__ typedef __int128 Wide;

Wide powerOfTen(int exponent)
{
    Wide value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

Wide roundedQuotient(Wide numerator, Wide denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide magnitude = numerator < 0 ? -numerator : numerator;
    const Wide rounded = (magnitude + denominator / 2) / denominator;
    return numerator < 0 ? -rounded : rounded;
}

} // namespace

namespace Cents {

std::int64_t fromAmount(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    if (std::fabs(amount) >= kLargestExact)
        return std::llround(amount * 100);
    const QString text = shortestDecimalText(std::fabs(amount));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    std::int64_t cents = text.left(point).toLongLong() * 100;
    const QString fraction = text.mid(point + 1) + QStringLiteral("000");
    cents += fraction.left(2).toLongLong();
    if (fraction[2] >= QLatin1Char('5'))
        cents += 1;
    return amount < 0 ? -cents : cents;
}

std::int64_t times(std::int64_t cents, double factor)
{
    if (!std::isfinite(factor))
        return 0;
    const QString text = shortestDecimalText(std::fabs(factor));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString digits = text.left(point) + text.mid(point + 1);
    const int decimals = int(text.size() - point - 1);
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    if (digits.size() > kMostDigits || decimals > kMostDecimals)
        return std::llround(double(cents) * factor);
    Wide mantissa = 0;
    for (const QChar digit : digits)
        mantissa = mantissa * 10 + (digit.unicode() - u'0');
    const Wide product = roundedQuotient(Wide(cents) * mantissa, powerOfTen(decimals));
    return std::int64_t(factor < 0 ? -product : product);
}

std::int64_t fraction(std::int64_t cents, std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0)
        return 0;
    return std::int64_t(roundedQuotient(Wide(cents) * numerator, denominator));
}

double toAmount(std::int64_t cents)
{
    return double(cents) / 100.0;
}

} // namespace Cents
