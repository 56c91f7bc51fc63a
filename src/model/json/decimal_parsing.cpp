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

// A plain decimal's digits, read in one pass.
struct PlainDecimal {
    bool negative = false;
    quint64 digits = 0; // all of them as one integer; only kept exact up to 15
    int count = 0;
    int fraction = 0; // how many of them follow the point
};

// -?(0|[1-9][0-9]*)(\.[0-9]+)? of at most 32 bytes: no blanks, no exponent,
// nothing QString::toDouble would read otherwise. Both it and from_chars
// round such a text correctly, so they give the same double.
bool readPlainDecimal(std::string_view text, PlainDecimal& plain)
{
    constexpr std::size_t kMaxPlainSize = 32;
    if (text.empty() || text.size() > kMaxPlainSize)
        return false;
    plain.negative = text.front() == '-';
    std::size_t at = plain.negative ? 1 : 0;
    const std::size_t integerStart = at;
    for (; at < text.size() && isDecimalDigit(text[at]); ++at)
        plain.digits = plain.digits * 10 + quint64(text[at] - '0');
    const std::size_t integerDigits = at - integerStart;
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == '0'))
        return false;
    plain.count = int(integerDigits);
    if (at == text.size())
        return true;
    if (text[at] != '.')
        return false;
    const std::size_t fractionStart = ++at;
    for (; at < text.size() && isDecimalDigit(text[at]); ++at)
        plain.digits = plain.digits * 10 + quint64(text[at] - '0');
    plain.fraction = int(at - fractionStart);
    plain.count += plain.fraction;
    return plain.fraction > 0 && at == text.size();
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
    PlainDecimal plain;
    if (readPlainDecimal(utf8, plain)) {
        // Of at most 15 digits, the digits as an integer and the power of
        // ten to divide them by are both exact doubles, so the one division
        // rounds the quotient correctly, as from_chars does, at a fraction
        // of the cost.
        static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
            1e12, 1e13, 1e14, 1e15};
        double value = 0;
        if (plain.count <= 15) {
            value = double(plain.digits) / kPowersOfTen[plain.fraction];
            value = plain.negative ? -value : value;
        } else {
            std::from_chars(utf8.data(), utf8.data() + utf8.size(), value);
        }
        return value;
    }
    return parseDecimal(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}
