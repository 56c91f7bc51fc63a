/*
 * Tests text one QChar at a time against an anchored copy of the pattern, so validation repairs
 * the input in place and reports it acceptable.
 */
#include "ui/widgets/character_filter.h"

CharacterFilter::CharacterFilter(const QRegularExpression& allowed, QObject* parent)
    : QValidator(parent), m_allowed(QRegularExpression::anchoredPattern(allowed.pattern()), allowed.patternOptions())
{
}

QString CharacterFilter::filtered(const QString& text) const
{
    QString out;
    for (const QChar c : text) {
        if (m_allowed.match(QString(c)).hasMatch())
            out += c;
    }
    return out;
}

QValidator::State CharacterFilter::validate(QString& input, int& pos) const
{
    // Filtered apart because its kept length is the new cursor: with "[0-9]", "1a2" at 2 becomes
    // "12" at 1.
    const QString before = input.left(pos);
    const QString kept = filtered(before);
    input = kept + filtered(input.mid(pos));
    pos = int(kept.size());
    return Acceptable;
}
