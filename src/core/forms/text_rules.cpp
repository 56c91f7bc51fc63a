/*
 * Implements the small text checks and the length message that the validators share.
 */
#include "core/forms/text_rules.h"

namespace TextRules {

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool endsWithDigit(const QString& text)
{
    // The empty check comes first, as back() needs a character.
    return !text.isEmpty() && text.back() >= u'0' && text.back() <= u'9';
}

QString minLengthMessage(int minLength)
{
    return QStringLiteral("Ingresa un valor mayor a %1 caracteres").arg(minLength);
}

} // namespace TextRules
