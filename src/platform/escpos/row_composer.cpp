/*
 * Turns a row of columns into printed lines in two passes. The first gives each column its span,
 * encodes and wraps its text and notes how many lines the tallest column needs. The second builds
 * each line across the columns, padding every text to its column's capacity so that the next one
 * starts in place, then strips the blanks at the line's end.
 */
#include "platform/escpos/row_composer.h"

#include "platform/escpos/cp1252_encoder.h"
#include "platform/escpos/text_wrap.h"

#include <algorithm>

namespace {

constexpr int kTwelfths = 12;

bool validWidths(const QList<RowColumn>& columns)
{
    int sum = 0;
    for (const RowColumn& column : columns) {
        if (column.width < 1)
            return false;
        sum += column.width;
    }
    return !columns.isEmpty() && sum == kTwelfths;
}

QByteArray placed(const QByteArray& text, int capacity, TextAlign align)
{
    const int room = std::max(0, capacity - int(text.size()));
    // When centred text has an odd room, the spare blank goes after it: 5 blanks split into 2 and
    // 3.
    const int before = align == TextAlign::right ? room : align == TextAlign::center ? room / 2 : 0;
    return QByteArray(before, ' ') + text + QByteArray(room - before, ' ');
}

// One column, wrapped: its lines and the characters each takes on paper.
struct LaidColumn {
    QList<QByteArray> lines;
    int capacity = 1; // characters of its own width
    int filler = 0; // normal-width blanks that complete its span
    TextStyle style;
};

} // namespace

int RowComposer::spanOf(int widthsBefore, int width) const
{
    // Both ends are rounded down from running totals, so one column's end is the next one's start.
    // On 32 characters, three columns of 4 twelfths span 10, 11 and 11.
    const int start = m_paper.charsPerLine * widthsBefore / kTwelfths;
    const int end = m_paper.charsPerLine * (widthsBefore + width) / kTwelfths;
    return end - start;
}

std::optional<QList<RowLine>> RowComposer::compose(const QList<RowColumn>& columns) const
{
    if (!validWidths(columns))
        return std::nullopt;

    QList<LaidColumn> laid;
    int before = 0;
    qsizetype lineCount = 1;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const RowColumn& column = columns[i];
        const bool last = i == columns.size() - 1;
        const int span = spanOf(before, column.width);
        before += column.width;
        const int widthFactor = std::clamp(column.style.width, 1, 8);
        LaidColumn out;
        out.style = column.style;
        // The separating blank comes off before the division: a span of 16 at double width holds
        // (16 - 1) / 2 = 7 characters, and the filler makes up the remaining 2.
        out.capacity = std::max(1, (span - (last ? 0 : 1)) / widthFactor);
        out.filler = std::max(0, span - out.capacity * widthFactor);
        out.lines = wrapText(Cp1252Encoder::encode(column.text), out.capacity);
        lineCount = std::max(lineCount, out.lines.size());
        laid.append(out);
    }

    QList<RowLine> lines;
    for (qsizetype k = 0; k < lineCount; ++k) {
        RowLine line;
        for (const LaidColumn& column : laid) {
            const QByteArray text = k < column.lines.size() ? column.lines[k] : QByteArray();
            line.append({placed(text, column.capacity, column.style.align), column.style});
            // The remainder may be no multiple of the column's character width, so it is filled at
            // width 1.
            if (column.filler > 0) {
                TextStyle normalWidth = column.style;
                normalWidth.width = 1;
                line.append({QByteArray(column.filler, ' '), normalWidth});
            }
        }
        // Nothing needs to print after the last visible character.
        while (!line.isEmpty()) {
            // Goes back over whole segments until a visible character is met. A line with none
            // ends up without segments but is still appended, so it keeps its place in the row.
            QByteArray& tail = line.last().text;
            while (!tail.isEmpty() && tail.back() == ' ')
                tail.chop(1);
            if (!tail.isEmpty())
                break;
            line.removeLast();
        }
        lines.append(line);
    }
    return lines;
}
