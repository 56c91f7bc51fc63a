#include "core/forms/amount_text.h"

#include "core/formats/decimal_text.h"

#include <cmath>

namespace amount_text {

bool withinLimit(double amount)
{
    // Compared in micros, so that 999999.99 of binary noise is no refusal;
    // beyond a billion the micros saturate, still above the limit.
    const money::Micros limit = kLargestCents * 10'000;
    const money::Micros micros = money::toMicros(amount);
    return std::isfinite(amount) && micros <= limit && micros >= -limit;
}

bool hasCents(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 || text.size() - point - 1 <= 2;
}

std::optional<double> read(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    const std::optional<double> value = parseDecimalText(trimmed);
    if (!value || !withinLimit(*value) || !hasCents(trimmed))
        return std::nullopt;
    return money::fromCents(money::toCents(*value));
}

QString tooLargeMessage()
{
    return QStringLiteral("El monto no puede ser mayor a $999,999.99");
}

QString decimalsMessage()
{
    return QStringLiteral("Ingresa el monto con dos decimales como máximo");
}

} // namespace amount_text
