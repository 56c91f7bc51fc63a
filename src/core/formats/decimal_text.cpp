#include "core/formats/decimal_text.h"

#include <QString>

std::optional<double> parseDecimalText(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    int digits = 0;
    int points = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && ++points == 1)
            continue;
        else
            return std::nullopt;
    }
    // Refuses a lone sign or point, and an empty text.
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = text.toString().toDouble(&ok);
    // Digits alone can still overflow a double.
    if (!ok)
        return std::nullopt;
    return value;
}
