#include "platform/escpos/cp1252_encoder.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace {

// Characters 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char32_t, 32> kHighControlRange{
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

struct LookAlike {
    char32_t character;
    const char* text;
};

// Look-alikes that decomposition does not give.
constexpr LookAlike kLookAlikes[] = {
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2015, "-"}, {0x2212, "-"},
    {0x201B, "'"}, {0x2032, "'"}, {0x201F, "\""}, {0x2033, "\""},
    {0x0141, "L"}, {0x0142, "l"}, {0x0110, "D"}, {0x0111, "d"}, {0x0126, "H"}, {0x0127, "h"}, {0x0131, "i"},
};

std::optional<char> singleByte(char32_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == c)
            return char(0x80 + i);
    }
    return std::nullopt;
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

QByteArray encodeCodePoint(char32_t c);

// The character's compatibility decomposition without its combining marks,
// when every remaining part can be printed.
std::optional<QByteArray> decomposed(char32_t c)
{
    const QList<uint> parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toUcs4();
    if (parts.size() == 1 && parts.front() == c)
        return std::nullopt;
    QByteArray out;
    for (const char32_t part : parts) {
        if (QChar::category(part) == QChar::Mark_NonSpacing)
            continue;
        const QByteArray encoded = encodeCodePoint(part);
        if (encoded.contains('?'))
            return std::nullopt;
        out += encoded;
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

QByteArray encodeCodePoint(char32_t c)
{
    // A combining mark that composed with nothing: its letter stays
    // readable without it, while "?" would read as a wrong letter.
    if (QChar::category(c) == QChar::Mark_NonSpacing || QChar::category(c) == QChar::Mark_Enclosing)
        return {};
    if (isControl(c))
        return QByteArrayLiteral(" ");
    if (const std::optional<char> byte = singleByte(c))
        return QByteArray(1, *byte);
    if (QChar::category(c) == QChar::Other_Format)
        return {};
    for (const LookAlike& lookAlike : kLookAlikes) {
        if (lookAlike.character == c)
            return QByteArray(lookAlike.text);
    }
    if (const std::optional<QByteArray> parts = decomposed(c))
        return *parts;
    return QByteArrayLiteral("?");
}

} // namespace

QByteArray Cp1252Encoder::encode(QStringView text)
{
    // A letter typed as a base letter and a combining accent ("e" + U+0301)
    // becomes the one character the code page holds ("é").
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QByteArray out;
    out.reserve(composed.size());
    for (const char32_t c : composed.toUcs4())
        out += encodeCodePoint(c);
    return out;
}
