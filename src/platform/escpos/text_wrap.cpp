/*
 * Wraps text by cutting one line at a time off the front until the remainder fits.
 */
#include "platform/escpos/text_wrap.h"

#include <algorithm>

namespace {

qsizetype leadingBlanks(const QByteArray& text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] == ' ')
        ++n;
    return n;
}

QByteArray withoutTrailingBlanks(QByteArray text)
{
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

} // namespace

QList<QByteArray> wrapText(const QByteArray& text, int width)
{
    width = std::max(width, 1);
    QList<QByteArray> lines;
    QByteArray rest = text;
    while (rest.size() > width) {
        // The last blank that ends a line of at most `width` characters,
        // past the indentation.
        const qsizetype indent = lines.isEmpty() ? leadingBlanks(rest) : 0;
        // The search starts one past the line, as a blank there lets a full line stand: "abcd ef"
        // at width 4 breaks at index 4 into "abcd" and "ef".
        qsizetype blank = rest.lastIndexOf(' ', width);
        // No blank gives -1, and breaking inside the indentation would give an empty line; both
        // cut at the width.
        if (blank <= indent) {
            lines.append(rest.left(width));
            rest = rest.mid(width);
        } else {
            lines.append(withoutTrailingBlanks(rest.left(blank)));
            rest = rest.mid(blank + 1);
        }
        rest = rest.mid(leadingBlanks(rest));
    }
    if (!rest.isEmpty() || lines.isEmpty())
        lines.append(rest);
    return lines;
}
