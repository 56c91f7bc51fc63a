#include "model/json/decimal_parsing.h"

#include <QStringView>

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
        double value = 0;
        std::from_chars(utf8.data(), utf8.data() + utf8.size(), value);
        return value;
    }
    return parseDecimal(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}
