/*
 * Parses a hexadecimal colour text into a QColor, with grey for whatever cannot be parsed.
 */
#include "features/sales/presentation/catalogue/color_from_hex.h"

namespace {

const QRgb kGrey = 0xFF9E9E9E;

} // namespace

QColor colorFromHex(const QString& text)
{
    if (text.isEmpty())
        return QColor::fromRgba(kGrey);
    QString buffer;
    // "#1A2B3C" becomes "ff1A2B3C", an opaque colour; eight digits already carry their alpha and
    // get no prefix.
    if (text.size() == 6 || text.size() == 7)
        buffer = QStringLiteral("ff");
    QString rest = text;
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.remove(hash, 1);
    buffer += rest;
    bool ok = false;
    const qulonglong value = buffer.toULongLong(&ok, 16);
    if (!ok)
        return QColor::fromRgba(kGrey);
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}
