/*
 * Validates a number typed as text against the input's own minimum length and value, with a limit
 * and a decimals check added for inputs made by amount(). The first failing check decides the
 * error, so their order decides which message is shown.
 */
#include "core/forms/simple_number_input.h"

#include "core/formats/decimal_text.h"
#include "core/formats/money_format.h"
#include "core/forms/amount_text.h"
#include "core/forms/text_rules.h"

SimpleNumberInput SimpleNumberInput::amount(QString value, bool pristine, int minLength, double minValue)
{
    SimpleNumberInput input(std::move(value), pristine, minLength, minValue);
    input.m_amount = true;
    return input;
}

std::optional<SimpleNumberInputError> SimpleNumberInput::validate() const
{
    if (TextRules::isBlank(value()))
        return SimpleNumberInputError::empty;
    // Blanks around an amount don't count towards its length; in a plain number they stay and make
    // the parse fail.
    const QString text = m_amount ? value().trimmed() : value();
    if (text.size() < m_minLength)
        return SimpleNumberInputError::length;
    const std::optional<double> number = parseDecimalText(text);
    // Tested before the format, so "-5." with a minimum of 0 is reported as too small. The minimum
    // itself passes.
    if (number && *number < m_minValue)
        return SimpleNumberInputError::minValue;
    // A text that is not a number is a format error even when it happens
    // to end in a digit ("abc5").
    if (!number || !TextRules::endsWithDigit(text))
        return SimpleNumberInputError::format;
    // The number is present from here on, since the format check has returned otherwise.
    if (m_amount && !amount_text::withinLimit(*number))
        return SimpleNumberInputError::maxValue;
    // "10.505" gets this far and is refused for its third decimal.
    if (m_amount && !amount_text::hasCents(text))
        return SimpleNumberInputError::decimals;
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
    case SimpleNumberInputError::maxValue: return amount_text::tooLargeMessage();
    case SimpleNumberInputError::decimals: return amount_text::decimalsMessage();
    }
    return {};
}
