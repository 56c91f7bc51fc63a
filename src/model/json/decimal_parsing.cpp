#include "model/json/decimal_parsing.h"

#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)? of at most 32 bytes: no blanks, no exponent,
// nothing QString::toDouble would read otherwise. Both it and from_chars
// round such a text correctly, so they give the same double.
bool isPlainDecimal(std::string_view text)
{
    constexpr std::size_t kMaxPlainSize = 32;
    if (text.empty() || text.size() > kMaxPlainSize)
        return false;
    std::size_t at = text.front() == '-' ? 1 : 0;
    const std::size_t integerStart = at;
    while (at < text.size() && isDecimalDigit(text[at]))
        ++at;
    const std::size_t integerDigits = at - integerStart;
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == '0'))
        return false;
    if (at == text.size())
        return true;
    if (text[at] != '.')
        return false;
    const std::size_t fractionStart = ++at;
    while (at < text.size() && isDecimalDigit(text[at]))
        ++at;
    return at > fractionStart && at == text.size();
}

// A plain decimal of at most 15 digits: its digits as an integer and the
// power of ten to divide it by are both exact doubles, so the one division
// rounds the quotient correctly, as from_chars does, at a fraction of the
// cost. Nothing for a longer one.
std::optional<double> exactQuotient(std::string_view text)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15};
    const bool negative = text.front() == '-';
    quint64 digits = 0;
    int count = 0;
    int fraction = -1;
    for (std::size_t at = negative ? 1 : 0; at < text.size(); ++at) {
        if (text[at] == '.') {
            fraction = 0;
            continue;
        }
        digits = digits * 10 + quint64(text[at] - '0');
        if (++count > 15)
            return std::nullopt;
        if (fraction >= 0)
            ++fraction;
    }
    const double value = double(digits) / kPowersOfTen[std::max(fraction, 0)];
    return negative ? -value : value;
}

} // namespace

std::optional<double> parseDecimal(const QString& text)
{
    bool ok = false;
    const double value = QStringView(text).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(std::string_view utf8)
{
    if (isPlainDecimal(utf8)) {
        if (const std::optional<double> quotient = exactQuotient(utf8))
            return quotient;
        double value = 0;
        std::from_chars(utf8.data(), utf8.data() + utf8.size(), value);
        return value;
    }
    return parseDecimal(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}
