/*
 * Writes numbers as text for the printed documents. The money functions share centsText, which
 * works on whole cents and splits them with integer arithmetic, so no rounding happens while
 * formatting; optionPrice converts its price to cents first.
 */
#include "features/printing/layouts/print_formats.h"

#include "core/money/cents.h"

namespace {

QString centsText(std::int64_t cents, bool shortest)
{
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic is defined even for the smallest 64-bit value, whose
    // positive counterpart does not fit in the signed type.
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(cents) : std::uint64_t(cents);
    // The padding keeps 5 cents as "05"; without it 105 cents would read 1.5.
    QString fraction = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    // At most one zero goes, so 15000 gives 150.0, 9950 gives 99.5 and 12345 stays 123.45.
    if (shortest && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + QLatin1Char('.') + fraction;
}

} // namespace

namespace PrintFormats {

QString amount(std::int64_t cents)
{
    return QStringLiteral("$") + centsText(cents, false);
}

QString shortAmount(std::int64_t cents)
{
    return QStringLiteral("$") + centsText(cents, true);
}

QString optionPrice(double price)
{
    const std::int64_t cents = money::toCents(price);
    // The test is on the converted cents, so a price that converts to 0 cents counts as free.
    if (cents == 0)
        return {};
    return QStringLiteral("($") + centsText(cents, true) + QLatin1Char(')');
}

QString folio(qint64 number)
{
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

QString unitsWithDecimal(qint64 units)
{
    return QString::number(units) + QStringLiteral(".0");
}

QString threeDecimals(double quantity)
{
    return QString::number(quantity, 'f', 3);
}

} // namespace PrintFormats
