#include "core/forms/simple_number_input.h"

#include "core/formats/decimal_text.h"
#include "core/formats/money_format.h"
#include "core/forms/text_rules.h"

std::optional<SimpleNumberInputError> SimpleNumberInput::validate() const
{
    if (TextRules::isBlank(value()))
        return SimpleNumberInputError::empty;
    if (value().size() < m_minLength)
        return SimpleNumberInputError::length;
    const std::optional<double> number = parseDecimalText(value());
    if (number && *number < m_minValue)
        return SimpleNumberInputError::minValue;
    // A text that is not a number is a format error even when it happens
    // to end in a digit ("abc5").
    if (!number || !TextRules::endsWithDigit(value()))
        return SimpleNumberInputError::format;
    return std::nullopt;
}

QString SimpleNumberInput::message(SimpleNumberInputError error) const
{
    switch (error) {
    case SimpleNumberInputError::empty: return TextRules::kRequired;
    case SimpleNumberInputError::length: return TextRules::minLengthMessage(m_minLength);
    case SimpleNumberInputError::format: return QStringLiteral("Solo puedes ingresar números");
    case SimpleNumberInputError::minValue:
        return QStringLiteral("Ingresa un valor mayor a ") + shortestDecimalText(m_minValue);
    }
    return {};
}
