/*
 * Converts amounts between JSON values and whole cents, and cents back to text with two decimals.
 */
#include "routes/money.h"

#include <QtMath>

#include <cmath>

namespace money {

std::optional<qint64> centsOf(const QJsonValue& value)
{
    double amount = 0;
    if (value.isDouble()) {
        amount = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        amount = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The bound keeps the cents within 1e15, which both a double and a qint64 hold exactly.
    if (!std::isfinite(amount) || std::abs(amount) > 1e13)
        return std::nullopt;
    return static_cast<qint64>(std::llround(amount * 100.0));
}

QString text(qint64 cents)
{
    // The sign is written apart because division would lose it: -5 gives 0 whole and 05 cents,
    // hence "-0.05".
    const qint64 whole = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

} // namespace money
