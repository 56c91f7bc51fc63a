#include "core/money/cents.h"

#include <algorithm>
#include <cmath>

namespace money {

namespace {

// Products of two six-place decimals need more than 64 bits.
__extension__ typedef __int128 Wide;

constexpr double kLimit = 1e9;
constexpr Micros kMicrosPerUnit = 1'000'000;
constexpr Micros kMicrosPerCent = 10'000;

// value / divisor, rounded half away from zero.
Cents roundedQuotient(Wide value, Wide divisor)
{
    const Wide half = divisor / 2;
    const Wide rounded = value >= 0 ? (value + half) / divisor : -((-value + half) / divisor);
    return static_cast<Cents>(rounded);
}

} // namespace

Micros toMicros(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Six places hold exactly below a billion, so the nearest integer of the
    // scaled value is the decimal meant, whatever noise the double carries.
    return std::llround(std::clamp(value, -kLimit, kLimit) * double(kMicrosPerUnit));
}

Cents toCents(double amount)
{
    return microsToCents(toMicros(amount));
}

double fromCents(Cents cents)
{
    return double(cents) / 100.0;
}

double cleanDecimal(double value)
{
    return double(toMicros(value)) / double(kMicrosPerUnit);
}

Cents timesCount(Micros unit, std::int64_t count)
{
    return roundedQuotient(Wide(unit) * count, kMicrosPerCent);
}

Cents timesDecimal(Micros a, Micros b)
{
    return roundedQuotient(Wide(a) * b, Wide(kMicrosPerUnit) * kMicrosPerCent);
}

Cents microsToCents(Micros value)
{
    return roundedQuotient(value, kMicrosPerCent);
}

Cents fraction(Cents cents, std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0)
        return 0;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return roundedQuotient(Wide(cents) * numerator, denominator);
}

} // namespace money
