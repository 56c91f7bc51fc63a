#include "ui/widgets/name_lines.h"

#include <QFontMetrics>
#include <QStringList>

namespace {

// The line as it is when it fits, else cut with an ellipsis.
QString fitted(const QString& line, const QFontMetrics& metrics, int width)
{
    return metrics.horizontalAdvance(line) <= width ? line : metrics.elidedText(line, Qt::ElideRight, width);
}

} // namespace

QString nameLines(const QString& name, const QFontMetrics& metrics, int width, int maxLines)
{
    const QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    qsizetype next = 0;
    while (next < words.size() && lines.size() < maxLines) {
        if (lines.size() == maxLines - 1) {
            // The last line takes the rest of the name.
            lines << fitted(words.mid(next).join(QLatin1Char(' ')), metrics, width);
            break;
        }
        QString line = words.at(next++);
        while (next < words.size() && metrics.horizontalAdvance(line + QLatin1Char(' ') + words.at(next)) <= width)
            line += QLatin1Char(' ') + words.at(next++);
        lines << fitted(line, metrics, width);
    }
    return lines.join(QLatin1Char('\n'));
}
