/*
 * Parses hexadecimal colour text by widening each accepted form to eight AARRGGBB digits, and
 * picks black or white text from a background's luminance.
 */
#include "ui/theme/color_from_hex.h"

#include <cctype>
#include <cmath>

namespace {

bool allHex(QStringView digits)
{
    // The cast keeps the argument within isxdigit's range; the code-unit test confines the digits
    // to ASCII.
    for (const QChar c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 127)
            return false;
    }
    return !digits.isEmpty();
}

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

QColor colorFromHex(const QString& text)
{
    QString digits = text;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        digits.remove(hash, 1);
    if (!allHex(digits))
        return kDefaultTileColor;
    // "#f80" becomes "ff8800" here, then "ffff8800" once the opaque alpha is prepended below.
    if (digits.size() == 3) {
        QString wide;
        for (const QChar c : digits)
            wide += QString(2, c);
        digits = wide;
    }
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("ff"));
    if (digits.size() != 8)
        return kDefaultTileColor;
    return QColor::fromRgba(digits.toUInt(nullptr, 16));
}

QColor textColorOn(const QColor& background)
{
    const double luminance =
        0.2126 * linear(background.red()) + 0.7152 * linear(background.green()) + 0.0722 * linear(background.blue());
    // For greys the switch falls between channel 187 (about 0.497, white text) and 188 (about
    // 0.503, black text).
    return luminance > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}
