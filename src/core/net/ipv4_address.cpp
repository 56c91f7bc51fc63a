/*
 * Reads dotted decimal text by hand into a 32-bit number; split only notes a leading zero, so
 * parse can accept "010" as 10 while isWellFormed refuses it.
 */
#include "core/net/ipv4_address.h"

#include <QList>

namespace {

struct Parts {
    quint32 address = 0;
    bool leadingZero = false;
};

std::optional<Parts> split(QStringView text)
{
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    Parts out;
    for (QStringView part : parts) {
        // Three digits at most keep value within 999, so it can't overflow before the range check.
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        int value = 0;
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
        }
        if (value > 255)
            return std::nullopt;
        if (part.size() > 1 && part.front() == u'0')
            out.leadingZero = true;
        out.address = (out.address << 8) | quint32(value);
    }
    return out;
}

} // namespace

namespace Ipv4Address {

std::optional<QHostAddress> parse(QStringView text)
{
    const std::optional<Parts> parts = split(text);
    if (!parts)
        return std::nullopt;
    return QHostAddress(parts->address);
}

bool isWellFormed(QStringView text)
{
    const std::optional<Parts> parts = split(text);
    return parts && !parts->leadingZero;
}

} // namespace Ipv4Address
