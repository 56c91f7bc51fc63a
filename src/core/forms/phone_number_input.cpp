/*
 * Reports the first failure among blank, too short and not ending in a digit.
 */
#include "core/forms/phone_number_input.h"

#include "core/forms/text_rules.h"

namespace {
constexpr int kMinimumPhoneDigits = 10;
}

std::optional<PhoneNumberError> PhoneNumberInput::validate() const
{
    if (TextRules::isBlank(value()))
        return PhoneNumberError::empty;
    // Counts characters of any kind, separators and blanks included.
    if (value().size() < kMinimumPhoneDigits)
        return PhoneNumberError::lenght;
    if (!TextRules::endsWithDigit(value()))
        return PhoneNumberError::format;
    return std::nullopt;
}

QString PhoneNumberInput::message(PhoneNumberError error)
{
    switch (error) {
    case PhoneNumberError::empty: return TextRules::kRequired;
    // Both errors share one text, so only the error value tells them apart.
    case PhoneNumberError::lenght:
    case PhoneNumberError::format: return QStringLiteral("Escriba un número de teléfono válido");
    }
    return {};
}
