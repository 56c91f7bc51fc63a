/*
 * Checks for blankness before length, so six spaces are reported as empty instead of passing as
 * long enough.
 */
#include "core/forms/password_input.h"

#include "core/forms/text_rules.h"

namespace {
// The message below spells this number out, so both must change together.
constexpr int kMinimumPasswordLength = 6;
}

std::optional<PasswordError> PasswordInput::validate() const
{
    if (TextRules::isBlank(value()))
        return PasswordError::empty;
    if (value().size() < kMinimumPasswordLength)
        return PasswordError::length;
    return std::nullopt;
}

QString PasswordInput::message(PasswordError error)
{
    switch (error) {
    case PasswordError::empty: return TextRules::kRequired;
    case PasswordError::length: return QStringLiteral("Mínimo 6 caracteres");
    }
    return {};
}
