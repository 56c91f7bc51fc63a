#include "ui/widgets/name_lines.h"

#include <QFontMetrics>
#include <QStringList>

QString nameLines(const QString& name, const QFontMetrics& metrics, int width, int maxLines)
{
    const QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    qsizetype next = 0;
    while (next < words.size() && lines.size() < maxLines) {
        if (lines.size() == maxLines - 1) {
            // The last line takes the rest of the name.
            lines << metrics.elidedText(words.mid(next).join(QLatin1Char(' ')), Qt::ElideRight, width);
            break;
        }
        QString line = words.at(next++);
        while (next < words.size() && metrics.horizontalAdvance(line + QLatin1Char(' ') + words.at(next)) <= width)
            line += QLatin1Char(' ') + words.at(next++);
        lines << metrics.elidedText(line, Qt::ElideRight, width);
    }
    return lines.join(QLatin1Char('\n'));
}
