/*
 * Validates free text in the order blank, length, characters, and returns the first error found.
 */
#include "core/forms/simple_text_input.h"

#include "core/forms/text_rules.h"

#include <QRegularExpression>

std::optional<SimpleTextInputError> SimpleTextInput::validate() const
{
    // Must match from the first character to the very end, so a trailing line break or an accented
    // vowel is refused.
    static const QRegularExpression allowed(QStringLiteral(R"(\A[a-zA-Z0-9*:#@<>&_.;\-,/ñÑ ]+\z)"));
    if (TextRules::isBlank(value()))
        return SimpleTextInputError::empty;
    // Measured untrimmed, so blanks count towards the minimum.
    if (value().size() < m_minLength)
        return SimpleTextInputError::length;
    if (m_validateCharacters && !allowed.match(value()).hasMatch())
        return SimpleTextInputError::format;
    return std::nullopt;
}

QString SimpleTextInput::message(SimpleTextInputError error) const
{
    switch (error) {
    case SimpleTextInputError::empty: return TextRules::kRequired;
    // Needs this input's own minimum, which is why message() isn't static here.
    case SimpleTextInputError::length: return TextRules::minLengthMessage(m_minLength);
    case SimpleTextInputError::format: return QStringLiteral("Ingresa un valor con caracteres válidos");
    }
    return {};
}

std::optional<QString> simpleTextErrorMessage(const SimpleTextInput& input)
{
    return input.shownMessage();
}
